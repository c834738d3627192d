/*
 * Shows the number of moves, following Data's updates while enabled.
 */
#include "hud/moves_view.h"

#include <string>

#include "core/data.h"
#include "engine/ui/text.h"

namespace tessaro {

void MovesView::OnEnable() {
    subscription =
        Data::OnMovesUpdated.Subscribe([this](std::int32_t moves) { ReloadMovesView(moves); });
    // Updates raised while this was disabled went unheard, so the current count is read now.
    ReloadMovesView(Data::MovesCount());
}

void MovesView::OnDisable() { subscription.End(); }

void MovesView::ReloadMovesView(std::int32_t movesCount) {
    // Plain digits, no grouping.
    if (dataText) dataText->SetText(std::to_string(movesCount));
}

}  // namespace tessaro
