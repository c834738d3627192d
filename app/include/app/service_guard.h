#pragma once

#include <memory>
#include <utility>

namespace tessaro::app {

// Installs a process-wide service (the tournament platform, the social SDK,
// analytics) for as long as it lives, and puts back the one it replaced.
template <class Service>
class ServiceGuard {
public:
    using Setter = std::shared_ptr<Service> (*)(std::shared_ptr<Service>);

    ServiceGuard(Setter set, std::shared_ptr<Service> service)
        : set_(set), previous_(set(std::move(service))) {}
    ~ServiceGuard() { set_(std::move(previous_)); }
    ServiceGuard(const ServiceGuard&) = delete;
    ServiceGuard& operator=(const ServiceGuard&) = delete;

private:
    Setter set_;
    std::shared_ptr<Service> previous_;
};

}  // namespace tessaro::app
