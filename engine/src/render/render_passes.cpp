#include "engine/render/render_passes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    RenderPasses::Token token;
    int order;
    RenderPasses::Pass pass;
};

// Kept sorted by order, then by token (the order of adding).
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

RenderPasses::Token nextToken = 1;

}  // namespace

RenderPasses::Token RenderPasses::Add(int order, Pass pass) {
    auto& entries = Entries();
    const auto at = std::upper_bound(entries.begin(), entries.end(), order,
                                     [](int o, const Entry& e) { return o < e.order; });
    const Token token = nextToken++;
    entries.insert(at, Entry{token, order, std::move(pass)});
    return token;
}

void RenderPasses::Remove(Token token) {
    std::erase_if(Entries(), [token](const Entry& e) { return e.token == token; });
}

std::size_t RenderPasses::Count() { return Entries().size(); }

void RenderPasses::DrawAll(const RenderContext& context, bool behindWorld) {
    // A copy: a pass may add or remove passes while it draws.
    const std::vector<Entry> entries = Entries();
    for (const Entry& entry : entries) {
        if ((entry.order < 0) == behindWorld && entry.pass) entry.pass(context);
    }
}

}  // namespace engine
