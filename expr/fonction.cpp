#include "fonction.h"

#include "CheckedMath.h"
#include "ExpressionProgram.h"
#include "NumberText.h"

#include <cmath>
#include <cstring>
#include <new>

struct fonction::Span {
    const char* p;
    std::size_t n;
};

namespace {

// Split kinds beyond the node kinds: a ',' at depth 0 has no node kind of its own.
constexpr int kLeaf = fonction::NAME;
constexpr int kComma = -1;

struct TooDeep {};

struct Split {
    int kind;
    std::size_t cut;  // position of the operator or of the call's '('
};

bool signOfLiteral(const char* text, std::size_t i)
{
    if (i == 0)
        return true;
    switch (text[i - 1]) {
    case 'E': case '-': case '/': case '*': case '^':
        return true;
    default:
        return false;
    }
}

// The recursive splitter: the last operator of lowest priority outside parentheses, else the
// first '(' (a call), else none (a leaf). A group "(...)" is split again on its inside, which
// narrows text in place; each group counts as one level of depth.
Split split(const char*& p, std::size_t& n, int depth)
{
    for (;; ++depth) {
        if (depth > fonction::maxDepth)
            throw TooDeep();
        long lastComma = -1, lastPlus = -1, lastMinus = -1, lastMul = -1, lastDiv = -1, lastPow = -1;
        long firstParen = -1;
        long level = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (c == '(') {
                ++level;
                if (firstParen < 0)
                    firstParen = static_cast<long>(i);
            } else if (c == ')') {
                --level;
            }
            if (level != 0)
                continue;
            const long at = static_cast<long>(i);
            switch (c) {
            case ',': lastComma = at; break;
            case '+':
                if (i == 0 || p[i - 1] != 'E')
                    lastPlus = at;
                break;
            case '-':
                if (!signOfLiteral(p, i))
                    lastMinus = at;
                break;
            case '*': lastMul = at; break;
            case '/': lastDiv = at; break;
            case '^': lastPow = at; break;
            default: break;
            }
        }
        if (lastComma >= 0)
            return {kComma, static_cast<std::size_t>(lastComma)};
        if (lastPlus >= 0)
            return {fonction::ADD, static_cast<std::size_t>(lastPlus)};
        if (lastMinus >= 0)
            return {fonction::SUB, static_cast<std::size_t>(lastMinus)};
        if (lastMul >= 0)
            return {fonction::MUL, static_cast<std::size_t>(lastMul)};
        if (lastDiv >= 0)
            return {fonction::DIV, static_cast<std::size_t>(lastDiv)};
        if (lastPow >= 0)
            return {fonction::POW, static_cast<std::size_t>(lastPow)};
        if (firstParen < 0)
            return {kLeaf, 0};
        if (firstParen > 0)
            return {fonction::CALL, static_cast<std::size_t>(firstParen)};
        // A group: the text after the '(' without the last character, which is taken to be
        // the ')' without looking.
        n = n >= 2 ? n - 2 : 0;
        p = p + 1;
    }
}

// The whole text is a decimal number; the empty text is the number 0.
bool isNumber(const char* p, std::size_t n, double* value)
{
    if (n == 0) {
        *value = 0.0;
        return true;
    }
    return readDecimal(std::string_view(p, n), value) == n;
}

// Which child kinds are parenthesised, as bit masks over the kind codes. The rule keeps every
// printed tree's grouping: a child is wrapped when the parser would otherwise split it
// differently.
constexpr unsigned bit(int kind)
{
    return 1u << kind;
}
constexpr unsigned kAddSub = bit(fonction::ADD) | bit(fonction::SUB);
constexpr unsigned kAnyInner = kAddSub | bit(fonction::DIV) | bit(fonction::MUL) | bit(fonction::POW) |
                               bit(fonction::CALL);
constexpr unsigned kWrapLeft[6] = {
    0,                                                     // ADD
    kAddSub,                                               // SUB
    kAddSub | bit(fonction::DIV) | bit(fonction::MUL),     // DIV: (a*b)/c is not a*(b/c)
    kAddSub,                                               // MUL
    kAnyInner,                                             // POW
    0,                                                     // CALL
};
constexpr unsigned kWrapRight[6] = {
    bit(fonction::ADD),                                    // ADD: a+(b+c) is not (a+b)+c
    kAddSub,                                               // SUB
    kAnyInner,                                             // DIV
    kAddSub | bit(fonction::MUL),                          // MUL: a*(b*c) is not (a*b)*c
    kAnyInner,                                             // POW
    0,                                                     // CALL
};

bool wrapLeft(int parent, int child)
{
    return child >= 0 && child < 8 && (kWrapLeft[parent] & bit(child)) != 0;
}

bool wrapRight(int parent, int child)
{
    return child >= 0 && child < 8 && (kWrapRight[parent] & bit(child)) != 0;
}

// A NUMBER holding an infinity (from a literal such as 1E999) prints as a literal that reads
// back as the same infinity.
std::string numberText(double value)
{
    if (value == HUGE_VAL)
        return "1E+999";
    if (value == -HUGE_VAL)
        return "-1E+999";
    return formatUpperG(value);
}

void printInto(const fonction& node, std::string& out)
{
    const int kind = node.getKind();
    if (kind == fonction::NAME) {
        out += node.text();
        return;
    }
    if (kind == fonction::NUMBER) {
        out += numberText(node.value());
        return;
    }
    const fonction& left = node.left();
    const fonction& right = node.right();
    const bool wrapL = wrapLeft(kind, left.getKind());
    if (wrapL)
        out += '(';
    printInto(left, out);
    if (wrapL)
        out += ')';
    static const char kOperator[5] = {'+', '-', '/', '*', '^'};
    const bool wrapR = kind == fonction::CALL || wrapRight(kind, right.getKind());
    if (kind != fonction::CALL)
        out += kOperator[kind];
    if (wrapR)
        out += '(';
    printInto(right, out);
    if (wrapR)
        out += ')';
}

}  // namespace

fonction::fonction(const char* text) : kind(NUMBER)
{
    payload.value = 0.0;
    const Span whole{text, std::strlen(text)};
    try {
        parse(whole, 0);
    } catch (const TooDeep&) {
        becomeName(whole);
    }
    compile();
    if (program->failure == Program::none)
        return;
    // A tree that cannot be evaluated may hold names with stray parentheses or commas, whose
    // printed form would read back differently. Then the whole text is kept as one name.
    const std::string printed = print();
    fonction again(Span{printed.c_str(), printed.size()}, 0);
    again.compile();
    if (again.program->failure == Program::none || again.print() != printed) {
        release();
        becomeName(whole);
        compile();
    }
}

fonction::fonction(Span text, int depth) : kind(NUMBER)
{
    payload.value = 0.0;
    try {
        parse(text, depth);
    } catch (const TooDeep&) {
        if (depth != 0)
            throw;
        becomeName(text);
    }
}

fonction::~fonction()
{
    release();
}

void fonction::release()
{
    if (kind == NAME) {
        delete[] payload.text;
    } else if (kind < NAME) {
        delete payload.children.right;
        delete payload.children.left;
    }
    kind = NUMBER;
    payload.value = 0.0;
}

void fonction::parse(Span text, int depth)
{
    const char* p = text.p;
    std::size_t n = text.n;
    const Split s = split(p, n, depth);
    if (s.kind == kComma) {
        // No node kind fits: a name that fails at evaluation and prints as the text it was.
        becomeName(text);
        return;
    }
    if (s.kind < NAME) {
        const std::size_t rightStart = s.cut + 1;
        std::size_t rightEnd = n;
        if (s.kind == CALL)
            rightEnd = n - 1 > rightStart ? n - 1 : rightStart;  // the last character is the ')'
        std::unique_ptr<fonction> left(new fonction(Span{p, s.cut}, depth + 1));
        std::unique_ptr<fonction> right(new fonction(Span{p + rightStart, rightEnd - rightStart}, depth + 1));
        payload.children.left = left.release();
        payload.children.right = right.release();
        kind = s.kind;
        return;
    }
    double number = 0.0;
    if (isNumber(p, n, &number)) {
        payload.value = number;
        kind = NUMBER;
    } else {
        becomeName(Span{p, n});
    }
}

void fonction::becomeName(Span text)
{
    char* copy = new (std::nothrow) char[text.n + 1];
    if (copy == nullptr)
        throw MEMORY_FULL();
    std::memcpy(copy, text.p, text.n);
    copy[text.n] = '\0';
    payload.text = copy;
    kind = NAME;
}

const fonction& fonction::left() const
{
    if (kind >= NAME)
        throw BAD_NODE_TYPE();
    return *payload.children.left;
}

const fonction& fonction::right() const
{
    if (kind >= NAME)
        throw BAD_NODE_TYPE();
    return *payload.children.right;
}

const char* fonction::text() const
{
    if (kind != NAME)
        throw BAD_NODE_TYPE();
    return payload.text;
}

double fonction::value() const
{
    if (kind != NUMBER)
        throw BAD_NODE_TYPE();
    return payload.value;
}

void fonction::compile() const
{
    program = std::make_unique<const Program>(*this);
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

std::string fonction::print() const
{
    std::string out;
    printInto(*this, out);
    return out;
}
