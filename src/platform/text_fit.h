#pragma once
// Narrowing a text to the room it has, and how much of a text can reach that
// room at all: the one rule both surfaces and every layout use. An order can
// hold a description of any length; only its start can ever print, and
// nothing past that start is measured, wrapped, narrowed or drawn.
#include <QString>
#include <functional>

namespace platform {

// The narrowest a text is condensed: to a tenth of its width. Of a text that
// would need more, only its start prints, as much as fits the room at that.
inline constexpr double kNarrowestScale = 0.1;

// The horizontal scale that brings a text of this width into the room given:
// 1 when it fits, 0 when there is no room at all (nothing is drawn).
inline double narrowing_scale(double width, double room) {
  if (!(width > 0) || width <= room) return 1.0;
  return room > 0 ? room / width : 0.0;
}

// A text's width in the unit of the room it goes into.
using TextWidth = std::function<double(const QString&)>;

// The largest n, up to `most` (and the text's length), whose first n
// characters measure `limit` or less. Widths of prefixes are taken never to
// shrink as characters are added. Only about twice the characters of the
// answer are measured, however long the text: chunks of doubling size are
// measured on their own and their widths added, and the answer is then
// checked on whole prefixes (kerning across the joints can move it a little).
qsizetype prefix_within(const QString& text, double limit, const TextWidth& width,
                        qsizetype most);

// How many leading characters of a text can reach a room `room` wide
// condensed no narrower than `narrowest`: those whose width is room /
// narrowest or less, and no more of them than most_characters, so that
// characters which take no room cannot run on for ever. Never the first half
// of a surrogate pair alone at the end. None for no room.
qsizetype reaching_length(const QString& text, double room, double dot, const TextWidth& width,
                          double narrowest = kNarrowestScale);

// No more than two characters a device dot reach a room at the narrowest
// condensing: characters that take no room (or next to none, at the smallest
// sizes a fitted line can fall to) must not run on for ever.
inline constexpr int kCharactersPerDot = 2;

// How many characters at most can reach a room `room` wide on a device of
// dots `dot` wide: kCharactersPerDot a dot at the narrowest condensing.
qsizetype most_characters(double room, double dot, double narrowest = kNarrowestScale);

// The sizes a fitted text tries, from the largest (0) down to the last
// (count - 1): the first at which it fits, or the last when it fits at none.
// Taken to fit at every smaller size once it fits at one, so a handful of
// sizes are tried, not every one.
int first_fitting(int count, const std::function<bool(int)>& fits);

}  // namespace platform
