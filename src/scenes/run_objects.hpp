#pragma once
#include "services/ads_values.hpp"

namespace stackhive {

// The objects that live for the whole run, placed in every scene a run can start in: the ads object,
// the sound service and the profile holder. The copies that arrive with a later scene make way for the
// first ones (the ads object is made only while none is live).
void BuildRunObjects(const AdsValues& ads);

}  // namespace stackhive
