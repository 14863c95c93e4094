#include "numerics/Expression.h"

ExpressionError::ExpressionError(ExpressionFault fault, std::size_t position, std::string token)
    : std::runtime_error("expression fault"),
      fault_(fault),
      position_(position),
      token_(std::move(token)) {}

bool Expression::Uses(Variable) const { throw std::logic_error("not yet"); }

Expression ParseExpression(std::string_view, VariableSet) { throw std::logic_error("not yet"); }
