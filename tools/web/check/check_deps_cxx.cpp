// The C++ libraries of the web build, reached from the C check through plain
// functions.
#include <nlohmann/json.hpp>

// Parses a small document and sums a list in it; -1 when parsing fails.
extern "C" int CheckJsonSum(const char* text) {
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.contains("scores")) {
        return -1;
    }
    int sum = 0;
    for (const auto& score : document["scores"]) {
        sum += score.get<int>();
    }
    return sum;
}
