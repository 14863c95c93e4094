/*
 * Finds the results of one method in a run; Find returns null for an absent method where Of
 * throws.
 */
#include "experiment/RunResults.h"

#include <stdexcept>

const MethodResults* RunResults::Find(const MethodDescription& method) const {
  // Methods are matched by address, so a copy of a description finds nothing.
  for (const MethodResults& results : methods)
    if (results.method == &method) return &results;
  return nullptr;
}

const MethodResults& RunResults::Of(const MethodDescription& method) const {
  if (const MethodResults* results = Find(method)) return *results;
  throw std::logic_error("the results of a method the run did not march");
}

MethodResults& RunResults::Of(const MethodDescription& method) {
  return const_cast<MethodResults&>(static_cast<const RunResults&>(*this).Of(method));
}
