#include "Web/PageText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace {

// Pages declare their set near the top; a declaration further down is not looked for.
constexpr size_t kMetaScanBytes = 4096;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string lowercase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// The value after "charset=" in the text, without quotes; empty when absent.
std::string charsetAfterKey(std::string_view lowerText)
{
    const size_t key = lowerText.find("charset=");
    if (key == std::string_view::npos)
        return {};
    size_t start = key + 8;
    while (start < lowerText.size() &&
        (lowerText[start] == '"' || lowerText[start] == '\'' || lowerText[start] == ' '))
        ++start;
    size_t end = start;
    while (end < lowerText.size() &&
        (std::isalnum(static_cast<unsigned char>(lowerText[end])) || lowerText[end] == '-' ||
            lowerText[end] == '_'))
        ++end;
    return std::string(lowerText.substr(start, end - start));
}

std::string iconvName(const std::string& charset)
{
    if (charset == "gbk" || charset == "gb2312" || charset == "gb_2312-80" || charset == "x-gbk" ||
        charset == "gb18030" || charset == "cp936")
        return "GB18030";
    return charset;
}

bool isUtf8(const std::string& charset)
{
    return charset.empty() || charset == "utf-8" || charset == "utf8";
}

// Converts with iconv; a byte the set cannot read becomes U+FFFD and reading goes on after it.
std::string convertLeniently(iconv_t converter, std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, size_t(outPtr - buffer));
        if (result != size_t(-1) || errno == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a sequence cut by the end of the page.
        out += kReplacement;
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace

namespace PageText {

std::string charsetOfContentType(std::string_view contentType)
{
    return charsetAfterKey(lowercase(contentType));
}

std::string charsetOfMeta(std::string_view html)
{
    const std::string head = lowercase(html.substr(0, kMetaScanBytes));
    for (size_t meta = head.find("<meta"); meta != std::string::npos;
         meta = head.find("<meta", meta + 5)) {
        const size_t close = head.find('>', meta);
        const std::string charset =
            charsetAfterKey(std::string_view(head).substr(meta, close - meta));
        if (!charset.empty())
            return charset;
    }
    return {};
}

std::string toUtf8(std::string_view bytes, std::string_view charset)
{
    const std::string name = lowercase(charset);
    if (isUtf8(name))
        return std::string(bytes);
    iconv_t converter = iconv_open("UTF-8", iconvName(name).c_str());
    if (converter == iconv_t(-1))
        return std::string(bytes);  // a set we do not know: read as UTF-8
    std::string text = convertLeniently(converter, bytes);
    iconv_close(converter);
    return text;
}

std::string decode(
    std::string_view bytes, std::string_view contentType, std::string_view textEncodingName)
{
    std::string charset(textEncodingName);
    if (charset.empty())
        charset = charsetOfContentType(contentType);
    if (charset.empty())
        charset = charsetOfMeta(bytes);
    return toUtf8(bytes, charset);
}

}  // namespace PageText
