/*
 * Holds the built-in style sheet as one constant string of CSS text, compiled into the program, so
 * using it needs no file to be found or read.
 */
#include "Web/DefaultStyleSheet.h"

// Margins in em count in the element's own font size, which is why smaller headings carry larger
// figures: under a 16px parent, h1 is 32px with margins of 21.44px, and h6 is 10.72px with margins
// of about 25px. Changing a heading's font-size therefore moves its margins too. Nested lists rely
// on specificity: `ul ul` outranks `ul`, and `ul ul ul` outranks both, whatever their order.
const char* const kDefaultStyleSheet = R"CSS(
html { display: block; }
head, script, style, title, meta, link, noscript, template, base { display: none; }
body { display: block; margin: 8px; }
div, p, address, blockquote, center, dl, dt, dd, fieldset, form, figure, figcaption, footer,
header, main, nav, section, article, aside, h1, h2, h3, h4, h5, h6, hr, ol, ul, pre, menu { display: block; }
p, dl, blockquote, figure, pre { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold; }
h1 { font-size: 2em; margin: 0.67em 0; }
h2 { font-size: 1.5em; margin: 0.83em 0; }
h3 { font-size: 1.17em; margin: 1em 0; }
h4 { margin: 1.33em 0; }
h5 { font-size: 0.83em; margin: 1.67em 0; }
h6 { font-size: 0.67em; margin: 2.33em 0; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
center { text-align: center; }
pre { white-space: pre; }
a[href] { color: #0000EE; text-decoration: underline; cursor: pointer; }
ul, ol, menu { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, menu { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul { list-style-type: square; }
li { display: list-item; }
hr { border: 1px inset #888888; margin: 0.5em 0; height: 0; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
th { text-align: center; }
img { display: inline-block; }
input, button, select, textarea { display: inline-block; }
)CSS";
