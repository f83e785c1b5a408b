#include "ExpressionProgram.h"

#include "BuiltInFunctions.h"
#include "CheckedMath.h"

#include <cstring>

// Operand forms, in the opcode names: S a value on the stack, U and V the variables, C a
// constant of the instruction. A binary opcode names its left then its right operand; a
// function opcode names its argument. Folding leaves into their operator saves the pushes and
// the dispatches that dominate the cost of small expressions.
#define VELMORA_FORMS_OF(OP, X)                                                                       \
    X(OP##_SS) X(OP##_SU) X(OP##_SV) X(OP##_SC) X(OP##_US) X(OP##_VS) X(OP##_CS) X(OP##_UU) X(OP##_UV) \
    X(OP##_UC) X(OP##_VU) X(OP##_VV) X(OP##_VC) X(OP##_CU) X(OP##_CV) X(OP##_CC)
#define VELMORA_FUNCTION_FORMS_OF(F, X) X(F##_S) X(F##_U) X(F##_V) X(F##_C)
#define VELMORA_OPCODES(X)                                                                     \
    X(PushU) X(PushV) X(PushC) X(PushColumn) X(PushRow)                                        \
    VELMORA_FORMS_OF(Add, X) VELMORA_FORMS_OF(Sub, X) VELMORA_FORMS_OF(Div, X)                 \
    VELMORA_FORMS_OF(Mul, X) VELMORA_FORMS_OF(Pow, X)                                          \
    VELMORA_FUNCTION_FORMS_OF(Cos, X) VELMORA_FUNCTION_FORMS_OF(Sin, X)                        \
    VELMORA_FUNCTION_FORMS_OF(Tan, X) VELMORA_FUNCTION_FORMS_OF(Atan, X)                       \
    VELMORA_FUNCTION_FORMS_OF(Asin, X) VELMORA_FUNCTION_FORMS_OF(Acos, X)                      \
    VELMORA_FUNCTION_FORMS_OF(Log, X) VELMORA_FUNCTION_FORMS_OF(Exp, X)                        \
    VELMORA_FUNCTION_FORMS_OF(Sqrt, X)

#define VELMORA_ENUMERATOR(name) name,
enum class fonction::Program::Op : std::uint8_t { VELMORA_OPCODES(VELMORA_ENUMERATOR) };
#undef VELMORA_ENUMERATOR

namespace {

using Op = fonction::Program::Op;

// Where an operand comes from; the order is that of the opcode forms.
enum Source { kStack = 0, kU = 1, kV = 2, kConstant = 3, kBadName = -1 };

constexpr Op kBinary[5] = {Op::Add_SS, Op::Sub_SS, Op::Div_SS, Op::Mul_SS, Op::Pow_SS};  // by node kind

// Offset of a binary form from the operator's _SS opcode, by left and right source.
constexpr int kBinaryForm[4][4] = {
    {0, 1, 2, 3},     // S with S U V C
    {4, 7, 8, 9},     // U
    {5, 10, 11, 12},  // V
    {6, 13, 14, 15},  // C
};

Op offset(Op base, int by)
{
    return static_cast<Op>(static_cast<int>(base) + by);
}

inline double plus(double a, double b) { return a + b; }
inline double minus(double a, double b) { return a - b; }
inline double divide(double a, double b) { return a / b; }
inline double times(double a, double b) { return a * b; }

}  // namespace

struct fonction::Program::Compiler {
    Program& program;
    const Slots* slots;
    int depth = 0;

    // A subtree computed beforehand is read from its slot.
    bool emitSlot(const fonction& node)
    {
        if (slots == nullptr)
            return false;
        for (const auto& [table, op] : {std::pair{&slots->columns, Op::PushColumn}, std::pair{&slots->rows, Op::PushRow}}) {
            const auto found = table->find(&node);
            if (found != table->end()) {
                push(op, found->second);
                grow();
                return true;
            }
        }
        return false;
    }

    void push(Op op, double a = 0.0, double b = 0.0)
    {
        program.code.push_back({op, a, b});
    }

    void grow()
    {
        if (++depth > program.stackSize)
            program.stackSize = depth;
    }

    bool fail(Failure why)
    {
        program.failure = why;
        return false;
    }

    // The source of a leaf operand; kStack for an inner node.
    static Source source(const fonction& node)
    {
        if (node.getKind() == NUMBER)
            return kConstant;
        if (node.getKind() != NAME)
            return kStack;
        if (std::strcmp(node.text(), "u") == 0)
            return kU;
        if (std::strcmp(node.text(), "v") == 0)
            return kV;
        return kBadName;
    }

    // Emits node in evaluation order (left operand first); false at the first node that makes
    // evaluation throw, with the reason in program.failure.
    bool emit(const fonction& node)
    {
        if (emitSlot(node))
            return true;
        const int nodeKind = node.getKind();
        switch (nodeKind) {
        case NAME: case NUMBER: {
            const Source leaf = source(node);
            if (leaf == kBadName)
                return fail(nonEvaluable);
            push(leaf == kU ? Op::PushU : leaf == kV ? Op::PushV : Op::PushC, leaf == kConstant ? node.value() : 0.0);
            grow();
            return true;
        }
        case CALL: {
            const fonction& name = node.left();
            if (name.getKind() != NAME)
                return fail(badNodeType);
            const int function = builtInIndex(name.text());
            if (function >= 0) {
                const fonction& argument = node.right();
                const Source leaf = source(argument);
                if (leaf == kBadName)
                    return fail(nonEvaluable);
                if (leaf == kStack) {
                    if (!emit(argument))
                        return false;
                } else {
                    grow();
                }
                // Each function's four forms follow the one before's, in the table's order.
                push(offset(Op::Cos_S, 4 * function + leaf), leaf == kConstant ? argument.value() : 0.0);
                return true;
            }
            return fail(nonEvaluable);
        }
        case ADD: case SUB: case DIV: case MUL: case POW: {
            const fonction& left = node.left();
            const fonction& right = node.right();
            const Source l = source(left);
            if (l == kBadName)
                return fail(nonEvaluable);
            if (l == kStack && !emit(left))
                return false;
            const Source r = source(right);
            if (r == kBadName)
                return fail(nonEvaluable);
            // A leaf left operand has no effects, so the right one may be computed first.
            if (r == kStack && !emit(right))
                return false;
            const double a = l == kConstant ? left.value() : r == kConstant ? right.value() : 0.0;
            const double b = l == kConstant && r == kConstant ? right.value() : 0.0;
            push(offset(kBinary[nodeKind], kBinaryForm[l][r]), a, b);
            if (l != kStack && r != kStack)
                grow();
            else if (l == kStack && r == kStack)
                --depth;
            return true;
        }
        default:
            return fail(bug);
        }
    }
};

fonction::Program::Program(const fonction& root, const Slots* slots)
{
    Compiler compiler{*this, slots};
    if (!compiler.emit(root))
        code.clear();
}

double fonction::Program::run(double u, double v, const double* columns, const double* rows) const
{
    // Programs too deep for the stack array share one buffer per thread.
    double local[64];
    thread_local std::vector<double> deepStack;
    if (stackSize > 64 && deepStack.size() < static_cast<std::size_t>(stackSize))
        deepStack.resize(static_cast<std::size_t>(stackSize));
    double* const base = stackSize <= 64 ? local : deepStack.data();
    double* top = base;  // one past the top value
    const Instruction* in = code.data();
    const Instruction* const end = in + code.size();

    // Threaded dispatch: every handler jumps straight to the next instruction's handler.
#define VELMORA_LABEL(name) &&do_##name,
    static const void* const kHandlers[] = {VELMORA_OPCODES(VELMORA_LABEL)};
#undef VELMORA_LABEL
#define NEXT                                            \
    do {                                                \
        if (++in == end)                                \
            return base[0];                             \
        goto* kHandlers[static_cast<int>(in->op)];      \
    } while (0)
#define BINARY(OP, f)                                                   \
    do_##OP##_SS: top[-2] = f(top[-2], top[-1]); --top; NEXT;           \
    do_##OP##_SU: top[-1] = f(top[-1], u); NEXT;                        \
    do_##OP##_SV: top[-1] = f(top[-1], v); NEXT;                        \
    do_##OP##_SC: top[-1] = f(top[-1], in->a); NEXT;                    \
    do_##OP##_US: top[-1] = f(u, top[-1]); NEXT;                        \
    do_##OP##_VS: top[-1] = f(v, top[-1]); NEXT;                        \
    do_##OP##_CS: top[-1] = f(in->a, top[-1]); NEXT;                    \
    do_##OP##_UU: *top++ = f(u, u); NEXT;                               \
    do_##OP##_UV: *top++ = f(u, v); NEXT;                               \
    do_##OP##_UC: *top++ = f(u, in->a); NEXT;                           \
    do_##OP##_VU: *top++ = f(v, u); NEXT;                               \
    do_##OP##_VV: *top++ = f(v, v); NEXT;                               \
    do_##OP##_VC: *top++ = f(v, in->a); NEXT;                           \
    do_##OP##_CU: *top++ = f(in->a, u); NEXT;                           \
    do_##OP##_CV: *top++ = f(in->a, v); NEXT;                           \
    do_##OP##_CC: *top++ = f(in->a, in->b); NEXT;
#define FUNCTION(F, f)                              \
    do_##F##_S: top[-1] = f(top[-1]); NEXT;         \
    do_##F##_U: *top++ = f(u); NEXT;                \
    do_##F##_V: *top++ = f(v); NEXT;                \
    do_##F##_C: *top++ = f(in->a); NEXT;

    goto* kHandlers[static_cast<int>(in->op)];
do_PushU: *top++ = u; NEXT;
do_PushV: *top++ = v; NEXT;
do_PushC: *top++ = in->a; NEXT;
do_PushColumn: *top++ = columns[static_cast<int>(in->a)]; NEXT;
do_PushRow: *top++ = rows[static_cast<int>(in->a)]; NEXT;
    BINARY(Add, plus)
    BINARY(Sub, minus)
    BINARY(Div, divide)
    BINARY(Mul, times)
    BINARY(Pow, checkedPow)
    FUNCTION(Cos, checkedCos)
    FUNCTION(Sin, checkedSin)
    FUNCTION(Tan, checkedTan)
    FUNCTION(Atan, checkedAtan)
    FUNCTION(Asin, checkedAsin)
    FUNCTION(Acos, checkedAcos)
    FUNCTION(Log, checkedLog)
    FUNCTION(Exp, checkedExp)
    FUNCTION(Sqrt, checkedSqrt)
#undef FUNCTION
#undef BINARY
#undef NEXT
}

void fonction::ProgramDeleter::operator()(const Program* compiled) const
{
    delete compiled;
}

void fonction::compile() const
{
    program.reset(new Program(*this));
}

bool fonction::evaluable() const
{
    if (!program)
        compile();
    return program->failure == Program::none;
}

double fonction::evaluate(double u, double v) const
{
    if (!program)
        compile();
    switch (program->failure) {
    case Program::none: break;
    case Program::nonEvaluable: throw NON_EVALUABLE();
    case Program::badNodeType: throw BAD_NODE_TYPE();
    default: throw BUG();
    }
    return program->run(u, v);
}

double fonction::evaluateAt(double u, double v) const noexcept
{
    mathErrorFlag = 0;
    try {
        if (!program)
            compile();
    } catch (...) {
        mathErrorFlag = 1;
        return 0.0;
    }
    if (program->failure != Program::none) {
        mathErrorFlag = 1;
        return 0.0;
    }
    return program->run(u, v);
}
