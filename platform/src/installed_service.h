#pragma once

#include <memory>
#include <utility>

namespace platform {

// The one installed form of an outside service. Until one is installed, and
// whenever none is given, a stand-in that does nothing answers, so callers
// never meet an empty service.
template <class Service, class StandIn>
class InstalledService {
public:
    static Service& Get() { return *Slot(); }

    // Returns the one it replaces.
    static std::shared_ptr<Service> Set(std::shared_ptr<Service> service) {
        if (!service) service = std::make_shared<StandIn>();
        return std::exchange(Slot(), std::move(service));
    }

private:
    static std::shared_ptr<Service>& Slot() {
        static std::shared_ptr<Service> installed = std::make_shared<StandIn>();
        return installed;
    }
};

}  // namespace platform
