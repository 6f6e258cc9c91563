// Stored definition text to a plain tree. Two steps: the text to tokens, the tokens to objects.
#include "brisk/definition.h"
#include "brisk/errors.h"

#include <algorithm>

namespace brisk {

namespace {

// Deeper nesting than any window needs; it keeps hostile input from exhausting the stack.
constexpr int MaxDepth = 32;

// A default token is an End token, which the lexer relies on at the end of the text. For a string,
// text holds the content with its escapes already resolved; line and column are where the token
// starts.
struct Token {
    enum class Kind { Identifier, Integer, String, Colon, Open, Close, End };
    Kind kind = Kind::End;
    std::string text;
    std::int64_t integer = 0;
    int line = 1;
    int column = 1;
};

[[noreturn]] void Fail(std::string_view resource, int line, int column, const std::string& what) {
    throw DefinitionError(std::string(resource) + ":" + std::to_string(line) + ":" +
                          std::to_string(column) + ": " + what);
}

// Gives a form fit for an error message: a letter comes out in quotes, while blanks, control
// characters and bytes above ASCII come out in hex, a tab as 0x09.
std::string Describe(char c) {
    if (c >= 33 && c < 127) return std::string("'") + c + "'";
    // Spelled out by hand: formatted printing would add about 25 KB to the executable.
    constexpr char digits[] = "0123456789ABCDEF";
    // Where char is signed, a byte such as 0xC3 is negative, and shifting it would give an index
    // outside the digits.
    const auto byte = static_cast<unsigned char>(c);
    return {'0', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

bool IsIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Three bytes are enough because the caller passes at most 0xFFFF, from four hex digits, and has
// refused surrogates. For 0x20AC the last branch writes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // The bounds test comes first, so a sequence cut off by the end of the text counts as invalid
    // instead of being read past.
    const auto cont = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
    // Reads the first byte unasked, so `s` must not be empty.
    const unsigned char lead = b(0);
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, so the range starts at 0xC2. A
    // stray continuation byte matches no range and ends at the final 0.
    if (lead >= 0xC2 && lead <= 0xDF) return cont(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (lead == 0xE0 && b(1) < 0xA0) return 0;  // overlong
        if (lead == 0xED && b(1) >= 0xA0) return 0; // surrogates
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        // Below 0x90 the sequence would be an overlong form of something that fits in three bytes.
        if (lead == 0xF0 && b(1) < 0x90) return 0;
        // From 0x90 on the value would lie beyond U+10FFFF, the last code point.
        if (lead == 0xF4 && b(1) >= 0x90) return 0;
        return 4;
    }
    return 0;
}

// Turns the text into tokens, one for each call of Next. The first character decides the kind, and
// the matching method consumes the rest. Every step forward goes through Advance, which keeps the
// position, line and column in agreement.
class Lexer {
  public:
    Lexer(std::string_view text, std::string_view resource) : text_(text), resource_(resource) {}

    Token Next() {
        SkipBlanksAndComments();
        Token t;
        t.line = line_;
        t.column = column_;
        // At the end the position stays put, so further calls would return End again.
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        if (c == ':') return Single(t, Token::Kind::Colon);
        if (c == '{') return Single(t, Token::Kind::Open);
        if (c == '}') return Single(t, Token::Kind::Close);
        if (c == '"') return String(t);
        // A minus belongs to a number only when a digit follows at once; "- 5" is refused as an
        // unexpected character.
        if (IsDigit(c) || (c == '-' && pos_ + 1 < text_.size() && IsDigit(text_[pos_ + 1])))
            return Integer(t);
        if (IsIdentStart(c)) return Identifier(t);
        Fail(resource_, line_, column_, "unexpected character " + Describe(c));
    }

  private:
    // Columns count bytes, not characters: a two-byte letter moves the column by two. Must not be
    // called at the end of the text.
    void Advance() {
        if (text_[pos_] == '\n') {
            ++line_;
            column_ = 1;
        } else {
            ++column_;
        }
        ++pos_;
    }

    void SkipBlanksAndComments() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                Advance();
            } else if (c == '#') {
                // Stops before the line break, which the outer loop then skips as a blank.
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    Advance();
            } else {
                break;
            }
        }
    }

    Token Single(Token& t, Token::Kind kind) {
        t.kind = kind;
        Advance();
        return t;
    }

    Token Identifier(Token& t) {
        t.kind = Token::Kind::Identifier;
        while (pos_ < text_.size() && (IsIdentStart(text_[pos_]) || IsDigit(text_[pos_]))) {
            t.text.push_back(text_[pos_]);
            Advance();
        }
        return t;
    }

    Token Integer(Token& t) {
        t.kind = Token::Kind::Integer;
        const bool negative = text_[pos_] == '-';
        if (negative) Advance();
        std::int64_t magnitude = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            magnitude = magnitude * 10 + (text_[pos_] - '0');
            // Checked after each digit, so the magnitude is at most ten times this limit plus nine
            // and cannot overflow 64 bits, however many digits follow. The limit itself is let
            // through because -2147483648 is a valid 32-bit number.
            if (magnitude > 2147483648LL) Fail(resource_, t.line, t.column, "number out of range");
            Advance();
        }
        // Without this, "12ab" would split silently into the number 12 and the name "ab".
        if (pos_ < text_.size() && IsIdentStart(text_[pos_]))
            Fail(resource_, line_, column_, "unexpected character " + Describe(text_[pos_]));
        t.integer = negative ? -magnitude : magnitude;
        return t;
    }

    Token String(Token& t) {
        t.kind = Token::Kind::String;
        Advance(); // opening quote
        for (;;) {
            // A string cannot run over a line break. The error points at the opening quote, since
            // where the closing one belongs is unknown.
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                Fail(resource_, t.line, t.column, "string without its closing quote");
            const char c = text_[pos_];
            if (c == '"') {
                Advance();
                return t;
            }
            if (c == '\\') {
                Escape(t.text);
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                Fail(resource_, line_, column_,
                     "control character " + Describe(c) + " in a string");
            const std::size_t n = Utf8SequenceLength(text_.substr(pos_));
            if (n == 0) Fail(resource_, line_, column_, "string is not valid UTF-8");
            t.text.append(text_.substr(pos_, n));
            // One step per byte, as Advance moves by bytes; none of them is a line break, which
            // was ruled out above.
            for (std::size_t i = 0; i < n; ++i)
                Advance();
        }
    }

    void Escape(std::string& out) {
        // Kept before moving on, so that each error in an escape points at its backslash and not
        // at the character where reading stopped.
        const int line = line_;
        const int column = column_;
        Advance(); // backslash
        if (pos_ >= text_.size()) Fail(resource_, line, column, "string without its closing quote");
        const char c = text_[pos_];
        Advance();
        switch (c) {
        case '"':
            out.push_back('"');
            return;
        case '\\':
            out.push_back('\\');
            return;
        case 'n':
            out.push_back('\n');
            return;
        case 't':
            out.push_back('\t');
            return;
        case 'u':
            break;
        default:
            Fail(resource_, line, column, "unknown escape \\" + std::string(1, c));
        }
        std::uint32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= text_.size()) Fail(resource_, line, column, "\\u needs four hex digits");
            const char h = text_[pos_];
            int digit = -1;
            if (IsDigit(h))
                digit = h - '0';
            else if (h >= 'a' && h <= 'f')
                digit = h - 'a' + 10;
            else if (h >= 'A' && h <= 'F')
                digit = h - 'A' + 10;
            if (digit < 0) Fail(resource_, line, column, "\\u needs four hex digits");
            cp = cp * 16 + static_cast<std::uint32_t>(digit);
            Advance();
        }
        // A surrogate is refused even as half of a pair, so a character beyond U+FFFF has to stand
        // in the string as itself, in UTF-8.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
            Fail(resource_, line, column, "\\u names no character");
        AppendUtf8(out, cp);
    }

    std::string_view text_;
    std::string_view resource_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int column_ = 1;
};

// Recursive descent over a finished token list. As the whole text becomes tokens in the
// constructor, a bad character on the last line is reported before a grammar mistake on the first.
// The resource name is only viewed, so it must outlive the parser.
class Parser {
  public:
    Parser(std::string_view text, std::string_view resource) : resource_(resource) {
        Lexer lexer(text, resource);
        do
            tokens_.push_back(lexer.Next());
        while (tokens_.back().kind != Token::Kind::End);
    }

    // Accepts exactly one root object; a second one after it is an error, not a sibling.
    DefinitionObject Definition() {
        if (At().kind == Token::Kind::End) Error("the definition is empty");
        const Token name = Expect(Token::Kind::Identifier, "a component name");
        DefinitionObject root = Object(name, 0);
        if (At().kind != Token::Kind::End) Error("text after the end of the definition");
        return root;
    }

  private:
    // Object := Name ':' Class '{' (Property | Object)* '}'; the name has been read.
    DefinitionObject Object(const Token& name, int depth) {
        // The root has depth 0, so 33 levels pass and the next one fails, before any of its
        // content is read.
        if (depth > MaxDepth) Error("components are nested too deeply");
        DefinitionObject object;
        object.name = name.text;
        object.line = name.line;
        Expect(Token::Kind::Colon, "':'");
        object.className = Expect(Token::Kind::Identifier, "a class name").text;
        Expect(Token::Kind::Open, "'{'");
        // Members need no separator: "Left: 1 Top: 2" on one line gives two properties. Properties
        // and children may be mixed, but land in separate lists, each in the order of the text.
        while (At().kind != Token::Kind::Close) {
            if (At().kind == Token::Kind::End) Error("'}' missing at the end of " + object.name);
            const Token member = Expect(Token::Kind::Identifier, "a property or component name");
            // "Name : Class {" opens a child; "Name : value" sets a property.
            if (At(0).kind == Token::Kind::Colon && At(1).kind == Token::Kind::Identifier &&
                At(2).kind == Token::Kind::Open)
                object.children.push_back(Object(member, depth + 1));
            else
                object.properties.push_back(Property(member));
        }
        // Steps over the closing brace that ended the loop.
        ++index_;
        return object;
    }

    DefinitionProperty Property(const Token& name) {
        DefinitionProperty property;
        property.name = name.text;
        property.line = name.line;
        Expect(Token::Kind::Colon, "':'");
        const Token& t = At();
        DefinitionValue& v = property.value;
        // The value keeps its own line, as it may stand on a later one than the property's name.
        v.line = t.line;
        v.text = t.text;
        v.integer = t.integer;
        switch (t.kind) {
        case Token::Kind::Integer:
            v.kind = DefinitionValue::Kind::Integer;
            break;
        case Token::Kind::String:
            v.kind = DefinitionValue::Kind::String;
            break;
        case Token::Kind::Identifier:
            v.kind = DefinitionValue::Kind::Identifier;
            break;
        default:
            Error("a value (number, string or name) expected");
        }
        ++index_;
        return property;
    }

    // Looking past the end gives the last token, which is End, so the lookahead of two needs no
    // check by its caller.
    const Token& At(std::size_t ahead = 0) const {
        return tokens_[std::min(index_ + ahead, tokens_.size() - 1)];
    }

    // On a mismatch the index has not moved, so the error points at the token found instead. End
    // is never asked for here, so the index does not pass it.
    Token Expect(Token::Kind kind, const std::string& what) {
        if (At().kind != kind) Error(what + " expected");
        return tokens_[index_++];
    }

    [[noreturn]] void Error(const std::string& what) const {
        Fail(resource_, At().line, At().column, what);
    }

    std::string_view resource_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
};

} // namespace

// Gives a complete tree or throws DefinitionError at the first mistake. Class and property names
// are not looked up here, only their form is checked.
DefinitionObject ParseDefinition(std::string_view text, std::string_view resourceName) {
    return Parser(text, resourceName).Definition();
}

} // namespace brisk
