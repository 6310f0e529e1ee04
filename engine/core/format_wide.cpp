/*
 * A small wide-character printf. FormatWide gathers its variadic arguments and passes them to
 * FormatWideV. FormatWideV walks the format, copying plain characters and expanding each %
 * directive into a bounded WideWriter. A directive is read as an optional 0, a width, an optional
 * ".precision", an optional l, and then the conversion. Numbers are turned into ASCII with
 * to_chars and padded by PutPadded. The writer's destructor terminates the buffer on every return
 * once it exists, including the early ones.
 */
#include "engine/core/format_wide.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace QRV {

namespace {

// Writes into the caller's buffer, keeping one place for the terminator.
class WideWriter {
public:
    // A capacity of 0 would wrap limit_, which is why FormatWideV rejects it first. With a
    // capacity of 4, three characters fit and the terminator goes at index 3.
    WideWriter(wchar_t* buffer, size_t capacity) : buffer_(buffer), limit_(capacity - 1) {}
    // pos_ never passes limit_, so the terminator always lands inside the buffer.
    ~WideWriter() { buffer_[pos_] = L'\0'; }

    bool Full() const { return pos_ >= limit_; }
    void Put(wchar_t c) {
        if (!Full()) buffer_[pos_++] = c;
    }
    void Repeat(wchar_t c, size_t count) {
        for (size_t i = 0; i < count && !Full(); ++i) Put(c);
    }

private:
    wchar_t* buffer_;
    size_t limit_;
    size_t pos_ = 0;
};

// Upper bounds that keep a silly format harmless; the buffer limits the output anyway.
constexpr size_t kMaxWidth = 1u << 20;
constexpr int kMaxPrecision = 100;

// Moves p past the digits and leaves it unchanged when there are none, returning 0. Clamping at
// each step keeps a long run of digits from overflowing.
size_t ReadNumber(const wchar_t*& p, size_t cap) {
    size_t n = 0;
    while (*p >= L'0' && *p <= L'9') {
        n = n * 10 + static_cast<size_t>(*p - L'0');
        if (n > cap) n = cap;
        ++p;
    }
    return n;
}

// A number already written as ASCII (sign first when negative), padded on the left to the width.
void PutPadded(WideWriter& out, const char* begin, const char* end, size_t width, bool zeroPad) {
    const auto length = static_cast<size_t>(end - begin);
    // With width 6, "-42" becomes "-00042" when zero-padded and "   -42" otherwise.
    const size_t padding = width > length ? width - length : 0;
    if (zeroPad) {
        // Zeros go between the sign and the digits, as printf does.
        if (begin != end && *begin == '-') out.Put(static_cast<wchar_t>(*begin++));
        out.Repeat(L'0', padding);
    } else {
        out.Repeat(L' ', padding);
    }
    for (const char* c = begin; c != end; ++c) out.Put(static_cast<wchar_t>(*c));
}

}  // namespace

void FormatWideV(wchar_t* buffer, size_t capacity, const wchar_t* format, va_list args) {
    if (buffer == nullptr || format == nullptr || capacity == 0) return;
    WideWriter out(buffer, capacity);

    for (const wchar_t* p = format; *p != L'\0' && !out.Full();) {
        if (*p != L'%') {
            out.Put(*p++);
            continue;
        }
        ++p;
        if (*p == L'%') {
            out.Put(L'%');
            ++p;
            continue;
        }
        bool zeroPad = false;
        if (*p == L'0') {
            zeroPad = true;
            ++p;
        }
        const size_t width = ReadNumber(p, kMaxWidth);
        // Used only by f.
        int precision = 6;
        if (*p == L'.') {
            ++p;
            precision = static_cast<int>(ReadNumber(p, kMaxPrecision));
        }
        // Integer arguments are int-sized whatever the "l" says.
        if (*p == L'l') ++p;

        // 512 holds the longest fixed form of a double: about 309 integer digits, a sign, a point
        // and at most 100 decimals.
        char digits[512];
        switch (*p++) {
            case L's': {
                const wchar_t* s = va_arg(args, const wchar_t*);
                // A null string ends the output here; what was written so far stays terminated.
                if (s == nullptr) return;
                size_t length = 0;
                while (s[length] != L'\0') ++length;
                // Strings are padded with spaces only; the 0 flag is ignored here.
                if (width > length) out.Repeat(L' ', width - length);
                for (size_t i = 0; i < length && !out.Full(); ++i) out.Put(s[i]);
                break;
            }
            case L'd':
            case L'i': {
                const int v = va_arg(args, int);
                auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), v);
                (void)ec;
                PutPadded(out, digits, end, width, zeroPad);
                break;
            }
            case L'u': {
                const unsigned v = va_arg(args, unsigned);
                auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), v);
                (void)ec;
                PutPadded(out, digits, end, width, zeroPad);
                break;
            }
            case L'f': {
                const double v = va_arg(args, double);
                auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), v, std::chars_format::fixed, precision);
                // On failure, only the padding is written.
                if (ec != std::errc()) end = digits;
                // Infinity and NaN are padded with spaces, not zeros.
                PutPadded(out, digits, end, width, zeroPad && std::isfinite(v));
                break;
            }
            default:
                // An unknown conversion (or the end of the format) ends the output.
                return;
        }
    }
}

void FormatWide(wchar_t* buffer, size_t capacity, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatWideV(buffer, capacity, format, args);
    va_end(args);
}

}  // namespace QRV
