#include "numerics/CompiledSystem.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "numerics/FloatingPointFaults.h"

namespace {

// The operations of a tape, and of the graph it is emitted from.
enum Code : std::uint8_t {
  kLoad,          // tape only: the accumulator becomes the slot's value
  kStore,         // tape only: the slot gets the accumulator's value
  kSubtractFrom,  // tape only: the slot's value minus the accumulator
  kDivideInto,    // tape only: the slot's value divided by the accumulator
  kPowerOf,       // tape only: the slot's value to the power of the accumulator
  kNumber,
  kInput,  // t, y or z: the node's slot is its input's
  kNegate,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kPower,     // std::pow
  kIntPower,  // x^n, n in `integer`: lowered to multiplications before the tape is emitted
  kSqrt,
  kExp,
  kLog,
  kSin,
  kCos,
  kTan,
  kAtan,
  kAbs,
  kSign,  // -1, 0 or 1: abs's derivative
  kSinh,
  kCosh,
  kTanh,
  kAsin,
  kAcos,
};

constexpr int kLargestIntegerPower = 32;

using Extended = long double;

// The bits that make a long double's value (x86-64: 10 of its 16 bytes).
std::tuple<std::uint64_t, std::uint16_t> NumberBits(Extended value) {
  unsigned char bytes[sizeof(Extended)] = {};
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t mantissa = 0;
  std::uint16_t exponent = 0;
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  std::memcpy(&exponent, bytes + sizeof mantissa, sizeof exponent);
  return {mantissa, exponent};
}

Extended Apply(std::uint8_t code, Extended a, Extended b) {
  switch (code) {
    case kNegate:
      return -a;
    case kAdd:
      return a + b;
    case kSubtract:
      return a - b;
    case kMultiply:
      return a * b;
    case kDivide:
      return a / b;
    case kPower:
      return std::pow(a, b);
    case kSubtractFrom:
      return b - a;
    case kDivideInto:
      return b / a;
    case kPowerOf:
      return std::pow(b, a);
    case kSqrt:
      return std::sqrt(a);
    case kExp:
      return std::exp(a);
    case kLog:
      return std::log(a);
    case kSin:
      return std::sin(a);
    case kCos:
      return std::cos(a);
    case kTan:
      return std::tan(a);
    case kAtan:
      return std::atan(a);
    case kAbs:
      return std::fabs(a);
    case kSign:
      return a > 0 ? 1 : a < 0 ? -1 : 0;
    case kSinh:
      return std::sinh(a);
    case kCosh:
      return std::cosh(a);
    case kTanh:
      return std::tanh(a);
    case kAsin:
      return std::asin(a);
    case kAcos:
      return std::acos(a);
    default:
      return 0;
  }
}

bool IsUnary(std::uint8_t code) { return code == kNegate || code >= kSqrt; }

// The graph of the operations: structurally equal nodes are one node
// (hash-consing), so that each common subexpression is computed once.
class Graph {
 public:
  static constexpr int kZero = -1;  // a derivative that is zero by its structure

  Graph() {
    for (std::uint32_t slot = 0; slot < 3; ++slot) Add(Node{kInput, slot, 0, 0, 0});
  }

  int Input(Variable v) const { return static_cast<int>(v); }

  int Number(Extended value) { return Add(Node{kNumber, 0, 0, 0, value}); }

  // An operation as typed: computed at compile time where its operands are
  // numbers and computing it raises no fault (the same bits), otherwise a node.
  int Make(std::uint8_t code, int a, int b = 0) {
    if (IsNumber(a) && (IsUnary(code) || IsNumber(b))) {
      std::fexcept_t saved;
      std::fegetexceptflag(&saved, FE_ALL_EXCEPT);
      std::feclearexcept(FE_ALL_EXCEPT);
      volatile Extended value = Apply(code, nodes_[a].number, IsUnary(code) ? 0 : nodes_[b].number);
      const bool faulted = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW) != 0;
      std::fesetexceptflag(&saved, FE_ALL_EXCEPT);
      if (!faulted) return Number(value);
    }
    return Add(Node{code, static_cast<std::uint32_t>(a),
                    IsUnary(code) ? 0U : static_cast<std::uint32_t>(b), 0, 0});
  }

  // The power as typed: x^n for an integer number n in range, std::pow otherwise.
  int Power(int x, int w) {
    if (IsNumber(w)) {
      const Extended n = nodes_[w].number;
      if (n == std::floor(n) && std::fabs(n) <= kLargestIntegerPower) {
        const int integer = static_cast<int>(n);
        if (integer >= 0) return PositivePower(x, integer);
        return Make(kDivide, Number(1), PositivePower(x, -integer));
      }
    }
    return Make(kPower, x, w);
  }

  // The derivative's arithmetic: structural zeros and ones drop out.
  int DAdd(int a, int b) {
    if (a == kZero) return b;
    if (b == kZero) return a;
    return Make(kAdd, a, b);
  }
  int DSubtract(int a, int b) {
    if (b == kZero) return a;
    if (a == kZero) return DNegate(b);
    return Make(kSubtract, a, b);
  }
  int DNegate(int a) { return a == kZero ? kZero : Make(kNegate, a); }
  int DMultiply(int a, int b) {
    if (a == kZero || b == kZero) return kZero;
    if (IsOne(a)) return b;
    if (IsOne(b)) return a;
    return Make(kMultiply, a, b);
  }
  int DDivide(int a, int b) { return a == kZero ? kZero : Make(kDivide, a, b); }

  // The derivative of node `x` by the input `v`, memoised.
  int Derivative(int x, Variable v) {
    const auto key = std::make_pair(x, static_cast<int>(v));
    if (const auto found = derivatives_.find(key); found != derivatives_.end())
      return found->second;
    const int d = ComputeDerivative(x, v);
    derivatives_.emplace(key, d);
    return d;
  }

  // Counts the uses of every node the roots reach, once the graph is complete
  // (the powers lowered): a node used more than once, or a root, is stored in
  // a slot of its own when it is computed, and loaded where it is used again.
  std::vector<int> LoweredRoots(const std::vector<int>& roots) {
    std::vector<int> lowered;
    lowered.reserve(roots.size());
    for (const int root : roots) lowered.push_back(Lowered(root == kZero ? Number(0) : root));
    uses_.assign(nodes_.size(), 0);
    std::vector<bool> seen(nodes_.size(), false);
    const auto count = [&](auto&& self, int x) -> void {
      ++uses_[x];
      if (seen[x]) return;
      seen[x] = true;
      const Node& node = nodes_[x];
      if (node.code == kNumber || node.code == kInput) return;
      self(self, static_cast<int>(node.a));
      if (!IsUnary(node.code)) self(self, static_cast<int>(node.b));
    };
    for (const int root : lowered) count(count, root);
    slot_.assign(nodes_.size(), kNoSlot);
    return lowered;
  }

  // Appends the instructions that compute roots[first..last) (of those
  // LoweredRoots gave), each leaving its value in a slot, whose provisional
  // number goes to the tape's outputs.
  void Emit(const std::vector<int>& roots, std::size_t first, std::size_t last, tape::Tape& tape) {
    for (std::size_t i = first; i < last; ++i) {
      const int root = roots[i];
      if (!Available(root)) {
        Generate(root, tape);
        if (!Available(root)) StoreAccumulator(root, tape);
      }
      tape.outputs.push_back(SlotOf(root, tape));
    }
  }

  // The slots of the stored values follow the numbers' once every number is
  // known: Emit writes provisional slots (numbers from kFirstNumberSlot,
  // stored values from kStoredBit), which Finish rewrites.
  void Finish(tape::Tape& tape) const {
    const auto fix = [&](std::uint32_t& slot) {
      if (slot & kStoredBit)
        slot = (slot & ~kStoredBit) + tape::kFirstNumberSlot +
               static_cast<std::uint32_t>(tape.numbers.size());
    };
    for (tape::Operation& operation : tape.operations) fix(operation.slot);
    for (std::uint32_t& slot : tape.outputs) fix(slot);
    tape.slots = tape::kFirstNumberSlot + tape.numbers.size() + stored_;
  }

 private:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFU;
  static constexpr std::uint32_t kStoredBit = 0x80000000U;

  struct Node {
    std::uint8_t code;
    std::uint32_t a, b;
    int integer;  // kIntPower's exponent
    Extended number;
  };

  int Add(const Node& node) {
    const auto key =
        std::make_tuple(node.code, node.a, node.b, node.integer, NumberBits(node.number));
    if (const auto found = index_.find(key); found != index_.end()) return found->second;
    nodes_.push_back(node);
    const int index = static_cast<int>(nodes_.size()) - 1;
    index_.emplace(key, index);
    return index;
  }

  bool IsNumber(int x) const { return x >= 0 && nodes_[x].code == kNumber; }
  bool IsOne(int x) const { return IsNumber(x) && nodes_[x].number == 1; }

  // x^n, n >= 0; of a number, computed now by the multiplications the tape
  // would perform.
  int PositivePower(int x, int n) {
    if (n == 0) return Number(1);
    if (n == 1) return x;
    if (IsNumber(x)) return Multiplied(x, n);
    return Add(Node{kIntPower, static_cast<std::uint32_t>(x), 0, n, 0});
  }

  // x^n as multiplications: x^(n/2) x^(n/2), times x when n is odd.
  int Multiplied(int x, int n) {
    if (n == 1) return x;
    const int half = Multiplied(x, n / 2);
    const int square = Make(kMultiply, half, half);
    return n % 2 == 1 ? Make(kMultiply, square, x) : square;
  }

  // The node with every kIntPower below it lowered to multiplications.
  int Lowered(int x) {
    if (x < 0) return x;
    if (const auto found = lowered_.find(x); found != lowered_.end()) return found->second;
    const Node node = nodes_[x];
    int result = x;
    if (node.code == kIntPower) {
      result = Multiplied(Lowered(static_cast<int>(node.a)), node.integer);
    } else if (node.code != kNumber && node.code != kInput) {
      const int a = Lowered(static_cast<int>(node.a));
      const int b = IsUnary(node.code) ? 0 : Lowered(static_cast<int>(node.b));
      if (a != static_cast<int>(node.a) || (!IsUnary(node.code) && b != static_cast<int>(node.b)))
        result = Make(node.code, a, b);
    }
    lowered_.emplace(x, result);
    return result;
  }

  int ComputeDerivative(int x, Variable v) {
    const Node node = nodes_[x];
    const int a = static_cast<int>(node.a);
    const int b = static_cast<int>(node.b);
    switch (node.code) {
      case kNumber:
        return kZero;
      case kInput:
        return node.a == static_cast<std::uint32_t>(v) ? Number(1) : kZero;
      case kNegate:
        return DNegate(Derivative(a, v));
      case kAdd:
        return DAdd(Derivative(a, v), Derivative(b, v));
      case kSubtract:
        return DSubtract(Derivative(a, v), Derivative(b, v));
      case kMultiply:
        return DAdd(DMultiply(Derivative(a, v), b), DMultiply(a, Derivative(b, v)));
      case kDivide: {
        // (a / b)' = (a' - (a / b) b') / b
        const int db = Derivative(b, v);
        return DDivide(DSubtract(Derivative(a, v), DMultiply(x, db)), b);
      }
      case kIntPower: {
        // n x^(n-1) x'
        const int n = node.integer;
        return DMultiply(DMultiply(Number(n), PositivePower(a, n - 1)), Derivative(a, v));
      }
      case kPower: {
        const int da = Derivative(a, v);
        const int dw = Derivative(b, v);
        if (dw == kZero)  // w x^(w-1) x'
          return DMultiply(DMultiply(b, Make(kPower, a, Make(kSubtract, b, Number(1)))), da);
        if (da == kZero)  // x^w log(x) w'
          return DMultiply(DMultiply(x, Make(kLog, a)), dw);
        // x^w (w' log x + w x' / x)
        return DMultiply(x, DAdd(DMultiply(dw, Make(kLog, a)), DDivide(DMultiply(b, da), a)));
      }
      case kSqrt:  // x' / (2 sqrt x)
        return DDivide(Derivative(a, v), Make(kMultiply, Number(2), x));
      case kExp:
        return DMultiply(x, Derivative(a, v));
      case kLog:
        return DDivide(Derivative(a, v), a);
      case kSin:
        return DMultiply(Make(kCos, a), Derivative(a, v));
      case kCos:
        return DNegate(DMultiply(Make(kSin, a), Derivative(a, v)));
      case kTan:  // (1 + tan^2) x'
        return DMultiply(Make(kAdd, Number(1), Make(kMultiply, x, x)), Derivative(a, v));
      case kAtan:  // x' / (1 + x^2)
        return DDivide(Derivative(a, v), Make(kAdd, Number(1), Make(kMultiply, a, a)));
      case kAbs:
        return DMultiply(Make(kSign, a), Derivative(a, v));
      case kSign:
        return kZero;
      case kSinh:
        return DMultiply(Make(kCosh, a), Derivative(a, v));
      case kCosh:
        return DMultiply(Make(kSinh, a), Derivative(a, v));
      case kTanh:  // (1 - tanh^2) x'
        return DMultiply(Make(kSubtract, Number(1), Make(kMultiply, x, x)), Derivative(a, v));
      case kAsin:  // x' / sqrt(1 - x^2)
        return DDivide(Derivative(a, v),
                       Make(kSqrt, Make(kSubtract, Number(1), Make(kMultiply, a, a))));
      case kAcos:
        return DNegate(DDivide(Derivative(a, v),
                               Make(kSqrt, Make(kSubtract, Number(1), Make(kMultiply, a, a)))));
      default:
        throw std::logic_error("an operation without a derivative");
    }
  }

  // Whether the node's value is in a slot: an input, a number, or a value
  // computed and stored.
  bool Available(int x) const {
    const std::uint8_t code = nodes_[x].code;
    return code == kInput || code == kNumber || slot_[x] != kNoSlot;
  }

  // The slot of an available node; a number gets its slot where first used.
  std::uint32_t SlotOf(int x, tape::Tape& tape) {
    const Node& node = nodes_[x];
    if (node.code == kInput) return node.a;
    if (slot_[x] == kNoSlot && node.code == kNumber) {
      slot_[x] = tape::kFirstNumberSlot + static_cast<std::uint32_t>(tape.numbers.size());
      tape.numbers.push_back(node.number);
    }
    return slot_[x];
  }

  void StoreAccumulator(int x, tape::Tape& tape) {
    slot_[x] = kStoredBit | stored_++;
    tape.operations.push_back(tape::Operation{kStore, slot_[x]});
  }

  // Leaves the node's value in the accumulator: loaded when it is in a slot,
  // otherwise computed from its operands (the second operand from a slot,
  // the first in the accumulator, or the other way round with the reversed
  // operation: the same operation on the same operands) and stored when it
  // is used again.
  void Generate(int x, tape::Tape& tape) {
    if (Available(x)) {
      tape.operations.push_back(tape::Operation{kLoad, SlotOf(x, tape)});
      return;
    }
    const Node node = nodes_[x];
    const int a = static_cast<int>(node.a);
    const int b = static_cast<int>(node.b);
    ++tape.computed;
    if (IsUnary(node.code)) {
      Generate(a, tape);
      tape.operations.push_back(tape::Operation{node.code, 0});
    } else if (Available(b) || a == b) {
      Generate(a, tape);
      if (!Available(b)) StoreAccumulator(b, tape);  // a == b: x * x
      tape.operations.push_back(tape::Operation{node.code, SlotOf(b, tape)});
    } else {
      if (!Available(a)) {
        Generate(a, tape);
        if (!Available(a)) StoreAccumulator(a, tape);
      }
      Generate(b, tape);
      tape.operations.push_back(tape::Operation{Reversed(node.code), SlotOf(a, tape)});
    }
    if (uses_[x] > 1) StoreAccumulator(x, tape);
  }

  // The operation with its operands swapped: a op b as b reversed-op a.
  static std::uint8_t Reversed(std::uint8_t code) {
    switch (code) {
      case kSubtract:
        return kSubtractFrom;
      case kDivide:
        return kDivideInto;
      case kPower:
        return kPowerOf;
      default:
        return code;  // + and * are commutative, bit for bit
    }
  }

  std::vector<Node> nodes_;
  std::map<std::tuple<std::uint8_t, std::uint32_t, std::uint32_t, int,
                      std::tuple<std::uint64_t, std::uint16_t>>,
           int>
      index_;
  std::map<std::pair<int, int>, int> derivatives_;
  std::map<int, int> lowered_;
  std::vector<std::uint32_t> slot_;
  std::vector<int> uses_;
  std::uint32_t stored_ = 0;
};

// The graph's node of a parsed expression.
int Build(Graph& graph, const ExpressionNode& node) {
  const auto operand = [&](const std::shared_ptr<const ExpressionNode>& child) {
    return Build(graph, *child);
  };
  switch (node.operation) {
    case ExpressionOperation::Number:
      return graph.Number(node.number);
    case ExpressionOperation::VariableT:
      return graph.Input(Variable::T);
    case ExpressionOperation::VariableY:
      return graph.Input(Variable::Y);
    case ExpressionOperation::VariableZ:
      return graph.Input(Variable::Z);
    case ExpressionOperation::Negate:
      return graph.Make(kNegate, operand(node.left));
    case ExpressionOperation::Add: {
      const int a = operand(node.left);
      return graph.Make(kAdd, a, operand(node.right));
    }
    case ExpressionOperation::Subtract: {
      const int a = operand(node.left);
      return graph.Make(kSubtract, a, operand(node.right));
    }
    case ExpressionOperation::Multiply: {
      const int a = operand(node.left);
      return graph.Make(kMultiply, a, operand(node.right));
    }
    case ExpressionOperation::Divide: {
      const int a = operand(node.left);
      return graph.Make(kDivide, a, operand(node.right));
    }
    case ExpressionOperation::Power: {
      const int a = operand(node.left);
      return graph.Power(a, operand(node.right));
    }
    case ExpressionOperation::Sqrt:
      return graph.Make(kSqrt, operand(node.left));
    case ExpressionOperation::Exp:
      return graph.Make(kExp, operand(node.left));
    case ExpressionOperation::Log:
      return graph.Make(kLog, operand(node.left));
    case ExpressionOperation::Sin:
      return graph.Make(kSin, operand(node.left));
    case ExpressionOperation::Cos:
      return graph.Make(kCos, operand(node.left));
    case ExpressionOperation::Tan:
      return graph.Make(kTan, operand(node.left));
    case ExpressionOperation::Atan:
      return graph.Make(kAtan, operand(node.left));
    case ExpressionOperation::Abs:
      return graph.Make(kAbs, operand(node.left));
    case ExpressionOperation::Sinh:
      return graph.Make(kSinh, operand(node.left));
    case ExpressionOperation::Cosh:
      return graph.Make(kCosh, operand(node.left));
    case ExpressionOperation::Tanh:
      return graph.Make(kTanh, operand(node.left));
    case ExpressionOperation::Asin:
      return graph.Make(kAsin, operand(node.left));
    case ExpressionOperation::Acos:
      return graph.Make(kAcos, operand(node.left));
  }
  throw std::logic_error("an unknown operation");
}

// A tape of the values `values` followed by their derivatives by `by`, in the
// order: every value, then for each value its derivative by each of `by`.
tape::Tape Compile(const std::vector<const Expression*>& values, const std::vector<Variable>& by) {
  Graph graph;
  std::vector<int> roots;
  roots.reserve(values.size() * (1 + by.size()));
  for (const Expression* e : values) roots.push_back(Build(graph, e->Root()));
  for (std::size_t i = 0; i < values.size(); ++i)
    for (const Variable v : by) roots.push_back(graph.Derivative(roots[i], v));
  roots = graph.LoweredRoots(roots);
  tape::Tape tape;
  graph.Emit(roots, 0, values.size(), tape);
  tape.valueOperations = tape.operations.size();
  tape.valuesComputed = tape.computed;
  graph.Emit(roots, values.size(), roots.size(), tape);
  graph.Finish(tape);
  return tape;
}

// The interpreter, inlined where the inputs are set and the outputs read.
[[gnu::always_inline]] inline void RunTape(const tape::Tape& tape, long double* slots,
                                           std::size_t count) {
  using tape::kFirstNumberSlot;
  using tape::Operation;
  const std::vector<long double>& numbers = tape.numbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) slots[kFirstNumberSlot + i] = numbers[i];
  long double accumulator = 0;
  const Operation* operation = tape.operations.data();
  const Operation* const end = operation + count;
  for (; operation != end; ++operation) {
    switch (operation->code) {
      case kLoad:
        accumulator = slots[operation->slot];
        break;
      case kStore:
        slots[operation->slot] = accumulator;
        break;
      case kNegate:
        accumulator = -accumulator;
        break;
      case kAdd:
        accumulator = accumulator + slots[operation->slot];
        break;
      case kSubtract:
        accumulator = accumulator - slots[operation->slot];
        break;
      case kSubtractFrom:
        accumulator = slots[operation->slot] - accumulator;
        break;
      case kMultiply:
        accumulator = accumulator * slots[operation->slot];
        break;
      case kDivide:
        accumulator = accumulator / slots[operation->slot];
        break;
      case kDivideInto:
        accumulator = slots[operation->slot] / accumulator;
        break;
      default:
        accumulator = Apply(operation->code, accumulator, slots[operation->slot]);
        break;
    }
  }
}

// How many slots a tape may have for its evaluation to use the stack alone.
constexpr std::size_t kStackSlots = 256;

// Runs `count` operations of `tape` on slots whose inputs are set by `in`, and
// hands the slots to `out`; when checked, raises the fault the flags show.
template <bool kChecked, typename In, typename Out>
[[gnu::always_inline]] inline void Evaluated(const tape::Tape& tape, std::size_t count, In in,
                                             Out out) {
  const auto run = [&](Extended* slots) {
    in(slots);
    RunTape(tape, slots, count);
    if constexpr (kChecked) {
      asm volatile("" : : "r"(slots) : "memory");
      const FloatingPointFault fault = RaisedFloatingPointFault();
      if (fault != FloatingPointFault::None) ThrowFloatingPointError(fault);
    }
    out(slots);
  };
  if (tape.SlotCount() <= kStackSlots) {
    Extended slots[kStackSlots];
    run(slots);
  } else {
    thread_local std::vector<Extended> slots;
    if (slots.size() < tape.SlotCount()) slots.resize(tape.SlotCount());
    run(slots.data());
  }
}

}  // namespace

namespace tape {

void Tape::Run(long double* slots, std::size_t count) const { RunTape(*this, slots, count); }

}  // namespace tape

CompiledSystem CompiledSystem::Compile(const Expression& f, const Expression& g) {
  CompiledSystem system;
  system.tape_ = ::Compile({&f, &g}, {Variable::Y, Variable::Z});
  system.dependsOnT_ = f.Uses(Variable::T) || g.Uses(Variable::T);
  return system;
}

namespace {

template <bool kChecked>
void EvaluateSystem(const tape::Tape& tape, long double t, long double y, long double z,
                    SystemValues& out) {
  Evaluated<kChecked>(
      tape, tape.operations.size(),
      [&](Extended* slots) {
        slots[0] = t;
        slots[1] = y;
        slots[2] = z;
      },
      [&](const Extended* slots) {
        const std::uint32_t* o = tape.outputs.data();
        out.f = slots[o[0]];
        out.g = slots[o[1]];
        out.fy = slots[o[2]];
        out.fz = slots[o[3]];
        out.gy = slots[o[4]];
        out.gz = slots[o[5]];
      });
}

template <bool kChecked>
void EvaluateSystemValues(const tape::Tape& tape, long double t, long double y, long double z,
                          long double& f, long double& g) {
  Evaluated<kChecked>(
      tape, tape.valueOperations,
      [&](Extended* slots) {
        slots[0] = t;
        slots[1] = y;
        slots[2] = z;
      },
      [&](const Extended* slots) {
        f = slots[tape.outputs[0]];
        g = slots[tape.outputs[1]];
      });
}

template <bool kChecked>
void EvaluateCurve(const tape::Tape& tape, long double t, CurveSample& out) {
  Evaluated<kChecked>(
      tape, tape.operations.size(),
      [&](Extended* slots) {
        slots[0] = t;
        slots[1] = slots[2] = 0;
      },
      [&](const Extended* slots) {
        const std::uint32_t* o = tape.outputs.data();
        out.y = slots[o[0]];
        out.z = slots[o[1]];
        out.dy = slots[o[2]];
        out.dz = slots[o[3]];
      });
}

template <bool kChecked>
void EvaluateCurveValues(const tape::Tape& tape, long double t, long double& y, long double& z) {
  Evaluated<kChecked>(
      tape, tape.valueOperations,
      [&](Extended* slots) {
        slots[0] = t;
        slots[1] = slots[2] = 0;
      },
      [&](const Extended* slots) {
        y = slots[tape.outputs[0]];
        z = slots[tape.outputs[1]];
      });
}

}  // namespace

void CompiledSystem::Evaluate(long double t, long double y, long double z,
                              SystemValues& out) const {
  EvaluateSystem<true>(tape_, t, y, z, out);
}

void CompiledSystem::EvaluateValues(long double t, long double y, long double z, long double& f,
                                    long double& g) const {
  EvaluateSystemValues<true>(tape_, t, y, z, f, g);
}

void CompiledSystem::EvaluateUnchecked(long double t, long double y, long double z,
                                       SystemValues& out) const {
  EvaluateSystem<false>(tape_, t, y, z, out);
}

void CompiledSystem::EvaluateValuesUnchecked(long double t, long double y, long double z,
                                             long double& f, long double& g) const {
  EvaluateSystemValues<false>(tape_, t, y, z, f, g);
}

CompiledCurve CompiledCurve::Compile(const Expression& y, const Expression& z) {
  if (y.Uses(Variable::Y) || y.Uses(Variable::Z) || z.Uses(Variable::Y) || z.Uses(Variable::Z))
    throw std::invalid_argument("an exact solution names y or z");
  CompiledCurve curve;
  curve.tape_ = ::Compile({&y, &z}, {Variable::T});
  return curve;
}

void CompiledCurve::Evaluate(long double t, CurveSample& out) const {
  EvaluateCurve<true>(tape_, t, out);
}

void CompiledCurve::EvaluateValues(long double t, long double& y, long double& z) const {
  EvaluateCurveValues<true>(tape_, t, y, z);
}

void CompiledCurve::EvaluateUnchecked(long double t, CurveSample& out) const {
  EvaluateCurve<false>(tape_, t, out);
}

void CompiledCurve::EvaluateValuesUnchecked(long double t, long double& y, long double& z) const {
  EvaluateCurveValues<false>(tape_, t, y, z);
}
