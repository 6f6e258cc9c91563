// Results go to standard output as one JSON object a line, so the test driver can parse them.
#pragma once

#include <string>
#include <string_view>

namespace automation {

std::string ToUtf8(std::wstring_view text);
std::wstring ToUtf16(std::string_view text);

// Builds one line: Line().Str("text", "edit").Str("value", v).Print();
class Line {
  public:
    Line& Str(std::string_view key, std::string_view utf8);
    Line& Str(std::string_view key, std::wstring_view text) { return Str(key, ToUtf8(text)); }
    Line& Num(std::string_view key, long long value);
    Line& Ms(std::string_view key, double milliseconds);
    Line& Bool(std::string_view key, bool value);
    // A value that is already JSON (an array built by the caller).
    Line& Raw(std::string_view key, std::string_view json);
    void Print();

  private:
    void Key(std::string_view key);
    std::string body_;
};

std::string Quoted(std::string_view utf8);

} // namespace automation
