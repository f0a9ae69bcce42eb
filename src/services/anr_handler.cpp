#include "services/anr_handler.hpp"

namespace stackhive {

ANRHandler::ANRHandler() = default;
ANRHandler::~ANRHandler() = default;

void ANRHandler::AnalyseANRThreads() {}

}  // namespace stackhive
