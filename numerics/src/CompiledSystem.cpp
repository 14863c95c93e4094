#include "numerics/CompiledSystem.h"

#include <stdexcept>

namespace tape {

void Tape::Run(long double*, std::size_t) const { throw std::logic_error("not yet"); }
std::size_t Tape::SlotCount() const { throw std::logic_error("not yet"); }

}  // namespace tape

CompiledSystem CompiledSystem::Compile(const Expression&, const Expression&) {
  throw std::logic_error("not yet");
}

void CompiledSystem::Evaluate(long double, long double, long double, SystemValues&) const {
  throw std::logic_error("not yet");
}

void CompiledSystem::EvaluateValues(long double, long double, long double, long double&,
                                    long double&) const {
  throw std::logic_error("not yet");
}

CompiledCurve CompiledCurve::Compile(const Expression&, const Expression&) {
  throw std::logic_error("not yet");
}

void CompiledCurve::Evaluate(long double, CurveValues&) const { throw std::logic_error("not yet"); }

void CompiledCurve::EvaluateValues(long double, long double&, long double&) const {
  throw std::logic_error("not yet");
}
