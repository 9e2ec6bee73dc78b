#pragma once

#include <string>
#include <string_view>

// The text of a fetched page as UTF-8, whatever character set it came in. The set is the one
// the Content-Type header names, else the one a <meta> near the top declares, else UTF-8.
// GBK and GB2312 are read as GB18030, which contains both. Bytes that are not valid in the set
// become U+FFFD and the rest of the page still reads.
namespace PageText {

// "text/html; charset=GBK" -> "gbk"; empty when none is named.
std::string charsetOfContentType(std::string_view contentType);
// <meta charset="..."> or <meta http-equiv="Content-Type" content="...; charset=...">
// within the first kilobytes of the page.
std::string charsetOfMeta(std::string_view html);
std::string toUtf8(std::string_view bytes, std::string_view charset);
// The whole decision: header, then meta, then UTF-8.
std::string decode(
    std::string_view bytes, std::string_view contentType, std::string_view textEncodingName = {});

}  // namespace PageText
