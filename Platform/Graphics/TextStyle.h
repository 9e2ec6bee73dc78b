#pragma once

// Horizontal placement of each line of text within its rectangle; the numbers are the ones the
// drawing code stores and passes around.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// What happens to text that does not fit its rectangle. Wrapping modes lay out as many whole
// lines as the rectangle's height holds (at least one); truncation modes wrap the same way and
// replace the cut part of the last line with "…"; Clip keeps one line per paragraph and cuts it
// at the rectangle's edge.
enum class LineBreakMode {
    WordWrap = 0,
    CharacterWrap = 1,
    Clip = 2,
    HeadTruncation = 3,
    TailTruncation = 4,
    MiddleTruncation = 5,
};
