#pragma once

#include <optional>

#include "service/service_options.h"

namespace tessaro::service {

// The options of `tessaro serve` (`serve`: --listen, --workers, --catalogue
// and --site too; a --site that holds no web game is refused) and
// of `tessaro verify-worker`, after the command's word. An exit code when
// they are wrong (said on stderr) or asked for help.
std::optional<int> ParseServiceOptions(int argc, char** argv, ServiceOptions& options, bool serve);

// `tessaro serve [--data DIR] [--database URL] [--listen HOST:PORT] [--workers N]
// [--catalogue FILE] [--site DIR]`: the service and its workers until SIGTERM
// or SIGINT. Returns the exit code.
int RunServe(int argc, char** argv);

}  // namespace tessaro::service
