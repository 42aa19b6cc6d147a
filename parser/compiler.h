// The compiler of clsExprParser: one left-to-right pass over the characters
// builds the rows (compile.cpp, operands.cpp), then the rows are linked to
// their consumers and ordered by priority (link_rows.cpp).
#pragma once

#include "parser/clsExprParser.h"
#include "parser/detail.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace parser::detail {

// A row's text (at most 7 characters) packed into a word, the first
// character in the lowest byte: it goes into the row with one store. Built
// in a register: a row text assembled byte by byte in memory and then read
// as a whole would wait for those byte stores.
using RowText = std::uint64_t;

constexpr RowText rowText(std::string_view text) {
    RowText t = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        t |= RowText{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    return t;
}

inline void storeRowText(std::array<char, 8>& fun, RowText t) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(fun.data(), &t, sizeof t);
    } else {
        for (std::size_t i = 0; i < fun.size(); ++i) {
            fun[i] = static_cast<char>((t >> (8 * i)) & 0xFFU);
        }
    }
}

// A slot copied field by field: its fields were stored one by one, and a
// copy in one wide load would wait for them.
inline void copySlot(ArgSlot& to, const ArgSlot& from) {
    to.Idx = from.Idx;
    to.Value = from.Value;
}

// A function or comparison name of at most 7 ASCII characters.
struct SmallName {
    std::array<char, 8> text{};
    std::size_t size = 0;
    std::string_view view() const { return {text.data(), size}; }
    bool empty() const { return size == 0; }
    template <class CharT> void assign(std::basic_string_view<CharT> name) {
        size = name.size();
        for (std::size_t i = 0; i < size; ++i) {
            text[i] = static_cast<char>(name[i]);
        }
    }
};

// The characters collected since the last operator: a slice of the text
// while they stand together there (blanks are never part of it), else in a
// buffer of the parser's own.
template <class CharT> class Token {
  public:
    using View = std::basic_string_view<CharT>;
    explicit Token(std::basic_string<CharT>& buffer) : buffer_(buffer) {}
    View view() const { return {at_, size_}; }
    operator View() const { return view(); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const CharT* data() const { return at_; }
    void clear() { size_ = 0; }
    // Characters that stay in place while the token is in use.
    void refer(View text) {
        at_ = text.data();
        size_ = text.size();
    }
    // The n characters at `from`, a place in the text.
    void append(const CharT* from, std::size_t n) {
        if (size_ == 0) {
            at_ = from;
            size_ = n;
        } else if (at_ + size_ == from) {
            size_ += n;
        } else {
            appendElsewhere(from, n);
        }
    }

  private:
    void appendElsewhere(const CharT* from, std::size_t n) {
        if (at_ != buffer_.data()) {
            buffer_.assign(at_, size_);
        }
        buffer_.append(from, n);
        at_ = buffer_.data();
        size_ = buffer_.size();
    }

    std::basic_string<CharT>& buffer_;
    const CharT* at_ = nullptr;
    std::size_t size_ = 0;
};

// One compile of the parser's stored expression into its table: the state
// of the pass, the making of rows and the steps after the pass. Signs get a
// bracket level of their own: a sign and its operand are levelled as if both
// stood in a further pair of brackets that closes where the operand ends, so
// "-(2+3)" and "--2" negate the whole operand before any operator takes it.
// For a sign before a plain operand this is the usual level 10(d + 1) + 2.
class Compiler {
  public:
    // An ASCII text is read byte by byte, any other as decoded characters.
    [[nodiscard]] static bool run(clsExprParser& parser);

  protected:
    explicit Compiler(clsExprParser& parser) : p_(parser) {}

    using Order = std::array<std::int32_t, clsExprParser::tableSize + 1>;

    clsExprParser& p_;
    std::size_t bars_ = 0;
    std::int64_t depth_ = 0;
    SmallName pendingFun_;
    SmallName cmpOp_;
    struct Sign {
        std::int64_t depth;
        std::int32_t row;
    };
    std::array<Sign, clsExprParser::maxRows> signs_; // written before read
    std::int32_t signCount_ = 0;

    std::int64_t level() const { return 10 * (depth_ + signCount_); }
    // The operand of every sign at this depth or deeper ends here.
    void endSigns(std::int64_t atDepth) {
        while (signCount_ > 0 &&
               signs_[static_cast<std::size_t>(signCount_ - 1)].depth >= atDepth) {
            --signCount_;
        }
    }
    EtRow& newest() { return p_.ET[static_cast<std::size_t>(p_.ETTop)]; }

    void reset();
    // The bar count of a failed or unbalanced pass.
    [[nodiscard]] bool barsMismatch();
    [[nodiscard]] bool closeBracket(std::int32_t pos);

    // The message, false; out of line, so that no step builds a text.
    [[nodiscard]] bool fail(const char* message);
    [[nodiscard]] bool fail(std::string message);
    [[nodiscard]] bool failAt(const char* message, std::int32_t pos);
    [[nodiscard]] bool createRow(RowText text, std::int32_t argTop, std::int64_t priLvl,
                                 std::int32_t pos, std::int32_t id);
    [[nodiscard]] bool tooManyRows();

    // operands.cpp: the readings of a token that is neither a plain number
    // nor a plain name, and new variables.
    [[nodiscard]] bool storeOther(ArgSlot& target, Chars token, std::int32_t slot);
    [[nodiscard]] bool AddVariable(Chars name, std::int32_t slot);
    void copyName(clsExprParser::Variable& var, Chars name);

    // link_rows.cpp: the steps after the pass over the characters.
    [[nodiscard]] bool linkTable(const ArgSlot& afterLast);
    // The rows' levels, by row.
    using Levels = std::array<std::int32_t, clsExprParser::tableSize + 1>;
    void linkRows(const ArgSlot& afterLast, Levels& level);
    void linkOneOrTwoRows(const ArgSlot& afterLast);
    void orderRows(Order& order, const Levels& level);
    // Up to this many rows are ordered by insertion.
    static constexpr std::size_t fewRows = 17;
    using FewKeys = std::array<std::uint64_t, fewRows>;
    void orderFewRows(FewKeys& keys, const Levels& level);
    void orderByLevels(Order& order);
    template <class RowAt> void writeSteps(RowAt rowAt);
};

// The pass over the characters of one kind of text: bytes (char) for an
// ASCII text, decoded characters (char32_t) for any other (compile.cpp,
// operand_inline.h).
template <class CharT> class Pass : public Compiler {
  public:
    using View = std::basic_string_view<CharT>;
    Pass(clsExprParser& parser, View text, std::basic_string<CharT>& tokenBuffer,
         std::basic_string<CharT>& savedToken)
        : Compiler(parser), text_(text), token_(tokenBuffer), savedToken_(savedToken) {}

    [[nodiscard]] bool compile();

  private:
    View text_;
    Token<CharT> token_;
    std::basic_string<CharT>& savedToken_;

    [[nodiscard]] bool scan();
    [[nodiscard]] bool openBracket(std::int32_t pos);
    [[nodiscard]] bool unknownFunction(std::int32_t pos);
    [[nodiscard]] bool addOrSign(char32_t c, std::int32_t pos);
    [[nodiscard]] bool operatorRow(char32_t c, std::int32_t pos);
    [[nodiscard]] bool secondArgument(std::int32_t pos);
    [[nodiscard]] bool comparison(char32_t c, std::int32_t pos);
    [[nodiscard]] bool bar(std::int32_t pos);
    // True when a "*" row was made and the letter is to be read again;
    // false when the letter only extends the token, or when making the row
    // failed (ok then false).
    [[nodiscard]] bool impliedProduct(std::int32_t pos, bool& ok);
    [[nodiscard]] bool finishPass();

    // A row made at this character takes the token as its first operand;
    // a postfix row ("!", "%") leaves it in place for what follows.
    [[nodiscard]] bool takeOperand(bool postfix = false);
    // Into slot (1 or 2) of the newest row; a name links that slot.
    [[nodiscard]] bool storeOperand(std::int32_t slot);
    // A new variable of an ASCII name: a slice of an ASCII text mostly.
    [[nodiscard]] bool newAsciiName(ArgSlot& target, View name, std::uint64_t key);
    void copyAsciiName(clsExprParser::Variable& var, View name, std::uint64_t key);
    [[nodiscard]] bool storeOtherOf(ArgSlot& target, View token, std::int32_t slot);
};

} // namespace parser::detail
