#pragma once

#include <memory>
#include <vector>

#include "core/knife_data.h"

namespace tessaro {

// The knife catalogue, in display order.
struct KnivesData {
    std::vector<KnifeData> data;

    // Loaded from the resources as "Data/KnivesData" and held for the run.
    static std::shared_ptr<const KnivesData> GetFile();

    static KnivesData FromJson(engine::JsonReader& reader);
};

}  // namespace tessaro
