/*
 * Parses JSON into an order-keeping document without ever letting the text reach an error message.
 * A scan first rewrites each number too large in magnitude for a double as null, padded with
 * spaces. The parser then runs with a callback that throws once nesting passes JsonText::maxDepth.
 * Parser failures become a FormatError that carries only a byte offset, and text and typeName
 * render a value for messages and log lines.
 */
#include "services/json_text.h"

#include "domain/format_error.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {
// The characters a JSON number may contain; the scan uses them to find where a number ends, so
// "1.5e+3" is taken as one run.
bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The power of ten of a JSON number's leading digit (1e400 → 400, 0.05 → -2); zero for zero.
long long leadingPowerOfTen(std::string_view number) {
    // The exponent is read first and the mantissa handled after it; for "-12.5e3" the exponent is
    // 3 and "-12.5" is left to scan.
    const std::size_t exponentAt = number.find_first_of("eE");
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view digits = number.substr(exponentAt + 1);
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), exponent);
        // An exponent beyond long long becomes plus or minus a million, which keeps its sign for
        // the comparison in overflowsDouble; this case implies at least one digit, so front() has
        // a character.
        if (error == std::errc::result_out_of_range)
            exponent = digits.front() == '-' ? -1'000'000 : 1'000'000;
        number = number.substr(0, exponentAt);
    }
    if (!number.empty() && number.front() == '-')
        number.remove_prefix(1);
    // The point's position, or the length when there is none, so "125" behaves like "125.".
    const std::size_t point = std::min(number.find('.'), number.size());
    // Leading zeros and the point are skipped to reach the first significant digit; "0.000" has
    // none and counts as zero.
    const std::size_t firstNonZero = number.find_first_not_of("0.");
    if (firstNonZero == std::string_view::npos)
        return 0;
    if (firstNonZero < point)
        return exponent + static_cast<long long>(point - firstNonZero) - 1;
    // A significant digit after the point: "0.05" gives 0 - (3 - 1) = -2.
    return exponent - static_cast<long long>(firstNonZero - point);
}

// from_chars reports out of range both for values too large and for values too small; the power of
// ten keeps only the large ones, so 1e400 is nulled and 1e-400 is left to the parser.
bool overflowsDouble(std::string_view number) {
    double value = 0;
    const auto [end, error] = std::from_chars(number.begin(), number.end(), value);
    return error == std::errc::result_out_of_range && leadingPowerOfTen(number) > 0;
}

// The parser refuses a whole document over one number too large for a double. Such a number
// becomes null instead, so only the record holding it fails to read.
void nullOverflowingNumbers(std::string& text) {
    // Digits inside strings must not be touched, so the scan tracks whether it is inside a quoted
    // string.
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the next character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // Only a minus sign or a digit starts a number; letters of true, false and null, and all
        // punctuation, are passed over.
        if (c != '-' && (c < '0' || c > '9'))
            continue;
        std::size_t end = i;
        while (end < text.size() && isNumberChar(text[end]))
            ++end;
        // Padded to the number's length, so positions in error messages stay true.
        if (overflowsDouble(std::string_view(text).substr(i, end - i)))
            text.replace(i, end - i, std::string("null").append(end - i - 4, ' '));
        // The scan resumes just after the number, since the loop adds one.
        i = end - 1;
    }
}
} // namespace

nlohmann::ordered_json JsonText::parse(const QString& text) {
    using Json = nlohmann::ordered_json;
    // The parser sees UTF-8, so the offsets below count bytes of this text, not QString
    // characters.
    std::string utf8 = text.toStdString();
    nullOverflowingNumbers(utf8);
    // Throwing from the callback stops the parse at the first value nested too deep, before a
    // deeper one is built.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > maxDepth)
            throw FormatError(QStringLiteral("JSON nested deeper than %1 levels").arg(maxDepth));
        return true;
    };
    try {
        return Json::parse(utf8, limitDepth);
    } catch (const Json::parse_error& error) {
        // A byte count past the end of the text means the parser ran out of input rather than
        // meeting a wrong character.
        if (error.byte > utf8.size())
            throw FormatError(QStringLiteral("Unexpected end of input"));
        // The parser counts from 1, so the error is reported as a zero-based offset: a fault at
        // the fourth byte is offset 3.
        throw FormatError(QStringLiteral("Unexpected character at offset %1").arg(error.byte - 1));
    } catch (const Json::exception&) {
        // Its message would quote the text.
        throw FormatError(QStringLiteral("Unreadable JSON value"));
    }
}

QString JsonText::text(const nlohmann::ordered_json& value) {
    // A string comes back unquoted ("abc" gives abc), while 5 gives 5 and ["a"] gives ["a"].
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

QString JsonText::typeName(const nlohmann::ordered_json& value) {
    return QString::fromLatin1(value.type_name());
}
