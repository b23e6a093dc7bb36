#pragma once

// A field where a name is being typed shows its letters in the order they were typed, one
// after another from left to right, also in scripts read right to left or joined: the
// framework's text field places its caret and selection by the position of each character's
// glyph, which a line in reading order would move away from the letters they belong to.
// Such fields take a font of this typeface name; the editor's typefaces resolve it to the
// regular face laid out in typed order (QmEmbeddedTypefaces).
namespace QmTypedTextFont
{
inline constexpr const char* typefaceName = "Typed";
} // namespace QmTypedTextFont
