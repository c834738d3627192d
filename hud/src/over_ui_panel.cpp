/*
 * Shows and hides by the view's enabled flag; without a view it counts as not shown.
 */
#include "hud/over_ui_panel.h"

#include "engine/ui/image.h"

namespace tessaro {

void OverUiPanel::Show() {
    if (view) view->SetEnabled(true);
}

void OverUiPanel::Hide() {
    if (view) view->SetEnabled(false);
}

bool OverUiPanel::IsShown() const { return view && view->Enabled(); }

}  // namespace tessaro
