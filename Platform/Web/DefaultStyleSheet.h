#pragma once

// The styles every page starts from before its own: which elements are blocks, tables and list
// items, the margins and sizes of headings and paragraphs, links blue and underlined, what is
// never shown (head, scripts, styles).
extern const char* const kDefaultStyleSheet;
