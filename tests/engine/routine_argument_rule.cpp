// Built only by the tests of the routine rule: a routine reaches every object but its own through a Ref.
// With RAW_ARGUMENT the same routine takes a raw pointer to its partner, which must not compile.
#include "engine/component.hpp"

namespace hive::test {

class Partnered : public Component {
 public:
#ifdef RAW_ARGUMENT
  using Partner = Partnered*;
#else
  using Partner = Ref<Partnered>;
#endif
  int steps = 0;
  Routine Nudge(Partner partner);
};

Routine Partnered::Nudge(Partner partner) {
  co_await NextFrame();
  ++partner->steps;
}

}  // namespace hive::test
