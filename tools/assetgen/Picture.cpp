/*
 * Turns the commands of a text file into grids of colour cells, and the grids into BMP images.
 * WritePictures loads palette and font, DrawPictures runs the commands, and Render enlarges each
 * finished grid to pixels. All commands draw on one Canvas, which gets a fresh grid, no local
 * colours and no wrapping at each "picture" and is copied into its result when the next picture
 * begins or the input ends. Drawing helpers throw std::invalid_argument without a position; the
 * loops reading the lines turn it into a SourceError with file and line number.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

#include "Source.h"

namespace assetgen {

namespace {

// Both letter cases are accepted, and each digit moves the value up by four bits, so "#ff8000"
// gives 0xFF8000. The result is at most 0xFFFFFF and so cannot collide with kClear (-1) once it is
// stored in a long cell.
std::uint32_t ParseHexColour(const std::string& word) {
  if (word.size() != 7 || word[0] != '#') {
    throw std::invalid_argument("'" + word + "' is not a colour of the form #rrggbb");
  }
  std::uint32_t value = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = word[i];
    int digit = 0;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else throw std::invalid_argument("'" + word + "' is not a colour of the form #rrggbb");
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// '#' is kept out because it starts a hex colour, '.' because it means transparent, and the space
// because it leaves a cell untouched in rows. Bytes outside ASCII fail whether char is signed or
// not.
bool IsPaletteChar(char c) { return c > ' ' && c < 127 && c != '#' && c != '.'; }

// The drawing state of one picture while its commands run.
class Canvas {
 public:
  // Only references are kept, so palette and font must outlive the canvas.
  Canvas(const Palette& global, const Font& font) : global_(global), font_(font) {}

  Grid grid;
  std::map<char, std::uint32_t> local;
  bool wrap = false;

  // The '#' test comes before the length test, so a malformed hex colour gets the message about
  // #rrggbb and not the general one.
  long Colour(const std::string& word) const {
    if (word == ".") return kClear;
    if (!word.empty() && word[0] == '#') return ParseHexColour(word);
    if (word.size() != 1) throw std::invalid_argument("'" + word + "' is not a colour");
    return CharColour(word[0]);
  }

  // '.' is answered before any lookup, so no palette can redefine it. A colour set for the current
  // picture hides the global one with the same character.
  long CharColour(char c) const {
    if (c == '.') return kClear;
    if (const auto it = local.find(c); it != local.end()) return it->second;
    if (const auto it = global_.colours.find(c); it != global_.colours.end()) return it->second;
    throw std::invalid_argument(std::string("the colour '") + c + "' is not in the palette");
  }

  // Cells outside the grid are dropped silently, so shapes may hang over the edges. Wrapping
  // applies to x only. The second modulo handles negative values: with width 10, x = -3 gives -3,
  // then 7. The width must not be 0, which the size checks in DrawPictures ensure. Plotting kClear
  // erases a cell.
  void Plot(int x, int y, long colour) {
    if (wrap) x = ((x % grid.width) + grid.width) % grid.width;
    if (x < 0 || y < 0 || x >= grid.width || y >= grid.height) return;
    grid.At(x, y) = colour;
  }

  void Rect(int x, int y, int w, int h, long colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Plot(i, j, colour);
  }

  void Frame(int x, int y, int w, int h, long colour) {
    for (int i = x; i < x + w; ++i) {
      Plot(i, y, colour);
      Plot(i, y + h - 1, colour);
    }
    for (int j = y; j < y + h; ++j) {
      Plot(x, j, colour);
      Plot(x + w - 1, j, colour);
    }
  }

  // Fills the ellipse inscribed in the box: every cell whose centre lies inside.
  void Oval(int x, int y, int w, int h, long colour) {
    // The centre and radii are halves of the box, so even sizes stay symmetric. In a 4 x 4 box the
    // corner cell has dx = dy = -0.75, and the sum 1.125 leaves it out; its neighbour with dx =
    // -0.25 gives 0.625 and is drawn.
    const double cx = x + w / 2.0;
    const double cy = y + h / 2.0;
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        const double dx = (i + 0.5 - cx) / rx;
        const double dy = (j + 0.5 - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) Plot(i, j, colour);
      }
    }
  }

  // Integer line stepping in which err weighs the x distance against the negated y distance, so
  // all directions share one loop. Both end cells are drawn. From (0,0) to (3,1) err starts at 2
  // and the cells are (0,0), (1,0), (2,1), (3,1). Parts outside the grid are clipped by Plot.
  void LineTo(int x0, int y0, int x1, int y1, long colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Plot(x0, y0, colour);
      if (x0 == x1 && y0 == y1) break;
      // Both tests must use the error from before this step; taking it again after the x move
      // would change the decision about y.
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }

  // The gap counts only between characters. Two glyphs 5 wide at size 2 and gap 1 take 10 + 2 + 10
  // = 22 cells. Taking the front row as the width relies on LoadFont refusing empty glyphs and
  // rows of unequal width.
  int TextWidth(const std::string& text, int size, int gap) const {
    int width = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
      width += static_cast<int>(Glyph(text[k]).front().size()) * size;
      if (k + 1 < text.size()) width += gap * size;
    }
    return width;
  }

  // Each 'X' becomes a block of size x size cells, and the other cells of the glyph keep what lies
  // below. The steps from one glyph to the next must agree with TextWidth, or centred text would
  // sit off centre.
  void Text(int x, int y, const std::string& text, int size, int gap, long colour) {
    for (const char c : text) {
      const auto& rows = Glyph(c);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
          if (rows[r][k] == 'X') {
            Rect(x + static_cast<int>(k) * size, y + static_cast<int>(r) * size, size, size,
                 colour);
          }
        }
      }
      x += (static_cast<int>(rows.front().size()) + gap) * size;
    }
  }

  void Outline(long colour, bool diagonal) {
    // Neighbours are read from this copy. Reading the grid being painted would let new outline
    // cells influence the cells visited after them.
    Grid before = grid;
    for (int y = 0; y < grid.height; ++y) {
      for (int x = 0; x < grid.width; ++x) {
        if (before.At(x, y) != kClear) continue;
        bool touches = false;
        for (int dy = -1; dy <= 1 && !touches; ++dy) {
          for (int dx = -1; dx <= 1 && !touches; ++dx) {
            // Without diagonal, only the four side neighbours count, which leaves the outer
            // corners of a shape open.
            if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
            int nx = x + dx;
            const int ny = y + dy;
            // nx is never below -1, so adding the width once is enough.
            if (wrap) nx = (nx + grid.width) % grid.width;
            if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) continue;
            const long n = before.At(nx, ny);
            // Cells that already have the outline colour do not count, so a second outline in the
            // same colour does not thicken the first.
            touches = n != kClear && n != colour;
          }
        }
        if (touches) grid.At(x, y) = colour;
      }
    }
  }

 private:
  // The result refers into the font itself; nothing is copied.
  const std::vector<std::string>& Glyph(char c) const {
    const auto it = font_.glyphs.find(c);
    if (it == font_.glyphs.end()) {
      throw std::invalid_argument(std::string("the font has no glyph for '") + c + "'");
    }
    return it->second;
  }

  const Palette& global_;
  const Font& font_;
};

// A small deterministic generator, so that speckles come out the same on every build.
class Dice {
 public:
  explicit Dice(unsigned long seed) : state_(seed * 2654435761ul + 12345u) {}
  double Next() {
    // The arithmetic is unsigned and wraps modulo 2^64, which the language defines.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The upper 53 bits fit a double exactly, so the result is at least 0 and always below 1.
    return static_cast<double>((state_ >> 11) & ((1ull << 53) - 1)) / static_cast<double>(1ull << 53);
  }

 private:
  unsigned long long state_;
};

// Blends each of the three colour bytes on its own, with t from 0 (a) to 1 (b). Halfway from
// 0x000000 to 0xFF8000, red is 127.5 and rounds to 0x80, green is 0x40, and the result is
// 0x804000. kClear must not come in here: its bits would read as white.
long Mix(long a, long b, double t) {
  auto channel = [&](int shift) {
    const double ca = (a >> shift) & 0xFF;
    const double cb = (b >> shift) & 0xFF;
    return static_cast<long>(std::lround(ca + (cb - ca) * t)) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

// The index counts words of the command line, with the keyword at 0, so a missing value is
// reported under the name of its command.
int Int(const std::vector<std::string>& w, std::size_t i) {
  if (i >= w.size()) throw std::invalid_argument("'" + w[0] + "' needs more values");
  return ToInt(w[i]);
}

double Num(const std::vector<std::string>& w, std::size_t i) {
  if (i >= w.size()) throw std::invalid_argument("'" + w[0] + "' needs more values");
  return ToDouble(w[i]);
}

const std::string& Word(const std::vector<std::string>& w, std::size_t i) {
  if (i >= w.size()) throw std::invalid_argument("'" + w[0] + "' needs more values");
  return w[i];
}

// These keywords must stand at column 0; DrawPictures refuses them when indented, while other
// commands may be indented freely.
bool IsDeclaration(const std::string& keyword) {
  return keyword == "picture" || keyword == "mask" || keyword == "mirror";
}

}  // namespace

Palette LoadPalette(const std::filesystem::path& file) {
  Palette palette;
  for (const Line& line : ReadLines(file)) {
    if (line.text.empty()) continue;
    try {
      const auto w = Words(line.text);
      // Words after the colour are ignored.
      if (w.size() < 2 || w[0].size() != 1 || !IsPaletteChar(w[0][0])) {
        throw std::invalid_argument("a palette line is a character and a colour #rrggbb");
      }
      if (palette.colours.count(w[0][0])) throw std::invalid_argument("the character is given twice");
      palette.colours[w[0][0]] = ParseHexColour(w[1]);
    } catch (const std::invalid_argument& e) {
      throw SourceError(file.string(), line.number, e.what());
    }
  }
  return palette;
}

Font LoadFont(const std::filesystem::path& file) {
  Font font;
  std::vector<std::string>* current = nullptr;
  int currentLine = 0;
  // Checks the glyph read so far. It has to run before the next glyph starts and once more after
  // the last line. The first glyph sets the height that the others must match.
  auto finish = [&] {
    if (!current) return;
    if (current->empty()) throw SourceError(file.string(), currentLine, "a glyph has no rows");
    if (font.height == 0) font.height = static_cast<int>(current->size());
    if (static_cast<int>(current->size()) != font.height) {
      throw SourceError(file.string(), currentLine, "every glyph must have the same height");
    }
    for (const auto& row : *current) {
      if (row.size() != current->front().size()) {
        throw SourceError(file.string(), currentLine, "the rows of a glyph differ in width");
      }
    }
  };
  for (const Line& line : ReadLines(file)) {
    const auto w = Words(line.raw);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "glyph") {
      finish();
      if (w.size() != 2) throw SourceError(file.string(), line.number, "glyph needs one character");
      const char c = w[1] == "space" ? ' ' : w[1] == "hash" ? '#' : w[1][0];
      if (w[1] != "space" && w[1] != "hash" && w[1].size() != 1) {
        throw SourceError(file.string(), line.number, "glyph needs one character");
      }
      // The pointer stays good while glyphs are added, because a std::map does not move its
      // elements. A character given twice adds its rows to the first glyph, which then fails the
      // height check.
      current = &font.glyphs[c];
      currentLine = line.number;
      continue;
    }
    if (!current) throw SourceError(file.string(), line.number, "rows before the first glyph");
    if (w[0].find_first_not_of("X.") != std::string::npos) {
      throw SourceError(file.string(), line.number, "glyph rows use only 'X' and '.'");
    }
    current->push_back(w[0]);
  }
  finish();
  return font;
}

namespace {

// Draws rows of palette characters with their top-left at (x0, y0). The rows
// are dedented together: the least indented row sets the left edge. A space
// keeps what is drawn below; '.' is transparent.
void PlotRows(Canvas& canvas, const std::filesystem::path& file,
              const std::vector<const Line*>& block, int x0, int y0) {
  // Stays -1 when all rows are blank. Blank rows have no say in the left edge but still take up
  // one row of the picture.
  int base = -1;
  for (const Line* row : block) {
    if (row->raw.find_first_not_of(" \t") == std::string::npos) continue;
    if (base < 0 || row->indent < base) base = row->indent;
  }
  int y = y0;
  for (const Line* row : block) {
    std::string text = row->raw;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    for (std::size_t k = static_cast<std::size_t>(std::max(base, 0)); k < text.size(); ++k) {
      const char c = text[k];
      if (c == ' ') continue;
      if (c == '\t') throw SourceError(file.string(), row->number, "tabs are not allowed in rows");
      // With a base of 4 and x0 = 10, the character at column 6 lands at x = 12.
      const int x = x0 + static_cast<int>(k) - base;
      // Plot would clip such a cell silently; here it is an error, so that misplaced rows are
      // noticed. Only wrapping lifts the limit, and only at the sides. Spaces were skipped above
      // and may lie outside.
      if (y < 0 || y >= canvas.grid.height || (!canvas.wrap && (x < 0 || x >= canvas.grid.width))) {
        throw SourceError(file.string(), row->number, "the row runs outside the picture");
      }
      try {
        canvas.Plot(x, y, canvas.CharColour(c));
      } catch (const std::invalid_argument& e) {
        // Reports the line of the row itself, which for a shape can be far from the "put" that
        // draws it.
        throw SourceError(file.string(), row->number, e.what());
      }
    }
    ++y;
  }
}

}  // namespace

std::vector<PictureOutput> DrawPictures(const std::filesystem::path& file, const Palette& palette,
                                        const Font& font) {
  // The shapes below hold pointers into this vector, so it must stay unchanged until drawing is
  // over.
  const std::vector<Line> lines = ReadLines(file);
  std::vector<PictureOutput> pictures;
  Canvas canvas(palette, font);
  PictureOutput* current = nullptr;
  std::map<std::string, std::vector<const Line*>> shapes;

  // A picture's own grid stays empty until this copies the canvas into it. It must run before
  // pictures grows, since push_back can move the elements and leave current dangling.
  auto finish = [&] {
    if (current) current->grid = canvas.grid;
  };

  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    if (line.text.empty()) continue;
    try {
      const auto w = Words(line.text);
      const std::string& key = w[0];
      if (IsDeclaration(key) && line.indent != 0) {
        throw std::invalid_argument("'" + key + "' must start at the beginning of its line");
      }
      if (key == "picture") {
        finish();
        PictureOutput picture;
        picture.name = Word(w, 1);
        picture.width = Int(w, 2);
        picture.height = Int(w, 3);
        const Options options = ParseOptions(w, 4);
        if (!options.plain.empty()) throw std::invalid_argument("unknown word " + options.plain[0]);
        picture.scale = static_cast<int>(options.Number("scale", 1));
        if (picture.width <= 0 || picture.height <= 0 || picture.scale <= 0) {
          throw std::invalid_argument("size and scale must be positive");
        }
        // Makes the grid whole: 64 x 48 pixels at scale 4 give 16 x 12 cells. Render relies on
        // this to stay inside the grid.
        if (picture.width % picture.scale || picture.height % picture.scale) {
          throw std::invalid_argument("the size must be a multiple of the scale");
        }
        for (const auto& p : pictures) {
          if (p.name == picture.name) throw std::invalid_argument(picture.name + " is drawn twice");
        }
        pictures.push_back(picture);
        current = &pictures.back();
        canvas.grid = Grid{picture.width / picture.scale, picture.height / picture.scale, {}};
        canvas.grid.cells.assign(static_cast<std::size_t>(canvas.grid.width) * canvas.grid.height,
                                 kClear);
        // Local colours and wrapping end with their picture, while shapes are kept for the
        // following ones.
        canvas.local.clear();
        canvas.wrap = false;
        continue;
      }
      if (!current && key != "shape") throw std::invalid_argument("'" + key + "' before the first picture");
      if (key == "mask") {
        current->mask = Word(w, 1);
      } else if (key == "usemask") {
        current->sharedMask = Word(w, 1);
      } else if (key == "mirror") {
        current->mirror = Word(w, 1);
        if (w.size() > 2) current->mirrorMask = w[2];
      } else if (key == "color") {
        const std::string& c = Word(w, 1);
        if (c.size() != 1 || !IsPaletteChar(c[0])) throw std::invalid_argument("bad colour character");
        canvas.local[c[0]] = ParseHexColour(Word(w, 2));
      } else if (key == "like") {
        const std::string& other = Word(w, 1);
        // The last element is the current picture, whose stored grid is still empty, so it is left
        // out of the search. There is at least one element here because current is set.
        const auto it = std::find_if(pictures.begin(), pictures.end() - 1,
                                     [&](const PictureOutput& p) { return p.name == other; });
        if (it == pictures.end() - 1) throw std::invalid_argument(other + " is not drawn above");
        if (it->grid.width != canvas.grid.width || it->grid.height != canvas.grid.height) {
          throw std::invalid_argument(other + " has another grid size");
        }
        // Replaces everything drawn so far, so it belongs before the picture's own drawing
        // commands.
        canvas.grid = it->grid;
      } else if (key == "fill") {
        canvas.Rect(0, 0, canvas.grid.width, canvas.grid.height, canvas.Colour(Word(w, 1)));
      } else if (key == "rect") {
        canvas.Rect(Int(w, 1), Int(w, 2), Int(w, 3), Int(w, 4), canvas.Colour(Word(w, 5)));
      } else if (key == "frame") {
        canvas.Frame(Int(w, 1), Int(w, 2), Int(w, 3), Int(w, 4), canvas.Colour(Word(w, 5)));
      } else if (key == "oval") {
        canvas.Oval(Int(w, 1), Int(w, 2), Int(w, 3), Int(w, 4), canvas.Colour(Word(w, 5)));
      } else if (key == "line") {
        canvas.LineTo(Int(w, 1), Int(w, 2), Int(w, 3), Int(w, 4), canvas.Colour(Word(w, 5)));
      } else if (key == "text") {
        const Options options = ParseOptions(w, 5);
        const int size = static_cast<int>(options.Number("size", 1));
        const int gap = static_cast<int>(options.Number("gap", 1));
        const std::string& text = Word(w, 4);
        // dx shifts the text in both cases. A text 22 cells wide centred on a grid of 40 starts at
        // 9, plus dx.
        int x = static_cast<int>(options.Number("dx", 0));
        if (Word(w, 1) == "center") {
          x += (canvas.grid.width - canvas.TextWidth(text, size, gap)) / 2;
        } else {
          x += Int(w, 1);
        }
        canvas.Text(x, Int(w, 2), text, size, gap, canvas.Colour(Word(w, 3)));
      } else if (key == "rows" || key == "shape") {
        // The rows up to "end". "rows X Y" draws them at once; "shape NAME"
        // keeps them for "put NAME X Y" in this and later pictures of the file.
        std::vector<const Line*> block;
        bool ended = false;
        // Advances the outer loop's n, so the block's rows are not read as commands afterwards.
        // The reference line still names the opening command, which is where a missing "end" is
        // reported.
        for (++n; n < lines.size(); ++n) {
          const auto words = Words(lines[n].raw);
          if (words.size() == 1 && words[0] == "end") {
            ended = true;
            break;
          }
          block.push_back(&lines[n]);
        }
        if (!ended) throw std::invalid_argument(key + " without end");
        if (key == "shape") {
          // Only the rows are stored. Their characters become colours at each "put", so one shape
          // can take on the local colours of different pictures. A repeated name replaces the
          // earlier shape.
          shapes[Word(w, 1)] = block;
        } else {
          PlotRows(canvas, file, block, Int(w, 1), Int(w, 2));
        }
      } else if (key == "put") {
        const auto it = shapes.find(Word(w, 1));
        if (it == shapes.end()) throw std::invalid_argument("no shape '" + w[1] + "' above");
        PlotRows(canvas, file, it->second, Int(w, 2), Int(w, 3));
      } else if (key == "outline") {
        const bool diagonal = w.size() > 2 && w[2] == "8";
        canvas.Outline(canvas.Colour(Word(w, 1)), diagonal);
      } else if (key == "gradient") {
        const int y0 = Int(w, 1);
        const int y1 = Int(w, 2);
        const long c0 = canvas.Colour(Word(w, 3));
        const long c1 = canvas.Colour(Word(w, 4));
        if (c0 == kClear || c1 == kClear) throw std::invalid_argument("a gradient needs colours");
        const Options options = ParseOptions(w, 5);
        const int bands = static_cast<int>(options.Number("bands", y1 - y0 + 1));
        if (y1 < y0 || bands < 1) throw std::invalid_argument("bad gradient range");
        for (int y = y0; y <= y1; ++y) {
          // Spreads the rows evenly over the bands: 10 rows in 3 bands give 4, 3 and 3 rows, with
          // t at 0, 0.5 and 1. A single band takes the first colour, which also avoids dividing by
          // zero.
          const int band = std::min(bands - 1, (y - y0) * bands / (y1 - y0 + 1));
          const double t = bands == 1 ? 0.0 : static_cast<double>(band) / (bands - 1);
          canvas.Rect(0, y, canvas.grid.width, 1, Mix(c0, c1, t));
        }
      } else if (key == "hills") {
        const long colour = canvas.Colour(Word(w, 1));
        const double base = Num(w, 2);
        double phase = 0;
        std::vector<std::pair<double, double>> waves;
        for (std::size_t i = 3; i < w.size(); ++i) {
          if (w[i].rfind("phase=", 0) == 0) {
            phase = ToDouble(w[i].substr(6));
            continue;
          }
          // Waves come as pairs of height and count, and the extra ++i below steps over the count.
          // "phase=" may stand between pairs.
          const double amp = Num(w, i);
          const double count = Num(w, i + 1);
          if (count != std::floor(count)) {
            throw std::invalid_argument("hills need a whole number of waves to tile");
          }
          waves.emplace_back(amp, count);
          ++i;
        }
        if (waves.empty()) throw std::invalid_argument("hills need at least one wave");
        const int gw = canvas.grid.width;
        for (int x = 0; x < gw; ++x) {
          double top = base;
          for (std::size_t k = 0; k < waves.size(); ++k) {
            // Rows grow downwards, so subtracting makes a positive wave raise the hill. Phase is
            // in whole turns and is multiplied for each further wave, so the waves shift by
            // different amounts. With base 20, one wave of height 4 and count 1, and 16 columns,
            // column 3 gives about 16.08 and is filled from row 16 down.
            top -= waves[k].first * std::sin(2 * std::numbers::pi *
                                              (waves[k].second * (x + 0.5) / gw + phase * (k + 1)));
          }
          for (int y = static_cast<int>(std::lround(top)); y < canvas.grid.height; ++y) {
            // The top can lie above the picture, and this write does not go through Plot and its
            // clipping.
            if (y >= 0) canvas.grid.At(x, y) = colour;
          }
        }
      } else if (key == "speckle") {
        const long colour = canvas.Colour(Word(w, 1));
        const long on = canvas.Colour(Word(w, 2));
        const double density = Num(w, 3);
        Dice dice(static_cast<unsigned long>(Int(w, 4)));
        for (long& cell : canvas.grid.cells) {
          // Rolls for every cell, even those that cannot change, so a cell's roll depends only on
          // the seed and its position and not on what has been drawn. Density 0 changes nothing
          // and 1 changes every matching cell.
          const double roll = dice.Next();
          if (cell == on && roll < density) cell = colour;
        }
      } else if (key == "recolor") {
        // Either colour may be '.', so this can also cut cells out or fill transparent ones.
        const long from = canvas.Colour(Word(w, 1));
        const long to = canvas.Colour(Word(w, 2));
        std::replace(canvas.grid.cells.begin(), canvas.grid.cells.end(), from, to);
      } else if (key == "flip") {
        // Turns the drawing itself around, row by row, whereas "mirror" asks for an additional
        // picture.
        for (int y = 0; y < canvas.grid.height; ++y) {
          std::reverse(canvas.grid.cells.begin() + static_cast<long>(y) * canvas.grid.width,
                       canvas.grid.cells.begin() + static_cast<long>(y + 1) * canvas.grid.width);
        }
      } else if (key == "wrap") {
        // Any word other than "on" switches wrapping off. It affects only the commands that
        // follow.
        canvas.wrap = Word(w, 1) == "on";
      } else {
        throw std::invalid_argument("unknown command '" + key + "'");
      }
    } catch (const std::invalid_argument& e) {
      throw SourceError(file.string(), line.number, e.what());
    }
  }
  // The last picture has no successor to store its grid, and the checks below read the stored
  // grids.
  finish();
  if (pictures.empty()) throw SourceError(file.string(), 0, "the file draws no picture");

  // These checks wait until everything is drawn, because "usemask" may name the mask of a picture
  // further down.
  for (const PictureOutput& p : pictures) {
    bool clear = false;
    for (const long cell : p.grid.cells) {
      if (cell == kClear) clear = true;
      if (cell == 0 && (!p.mask.empty() || !p.sharedMask.empty())) {
        throw SourceError(file.string(), 0,
                          p.name + " has pure black cells; use a near-black like #080808, since "
                                   "black is the transparent colour of a masked picture");
      }
    }
    if (!p.sharedMask.empty()) {
      const auto owner = std::find_if(pictures.begin(), pictures.end(), [&](const PictureOutput& o) {
        return o.mask == p.sharedMask;
      });
      if (owner == pictures.end()) {
        throw SourceError(file.string(), 0, p.name + " uses the mask " + p.sharedMask +
                                                ", but no picture in this file makes it");
      }
      bool same = owner->grid.width == p.grid.width && owner->grid.height == p.grid.height;
      for (std::size_t i = 0; same && i < p.grid.cells.size(); ++i) {
        // Only transparency has to agree, cell by cell; the colours may differ.
        same = (p.grid.cells[i] == kClear) == (owner->grid.cells[i] == kClear);
      }
      if (!same) {
        throw SourceError(file.string(), 0, p.name + " is not transparent exactly where " +
                                                owner->name + " is, so it cannot share " +
                                                p.sharedMask);
      }
      // The rules below concern a picture's own mask, so one with a shared mask skips them.
      continue;
    }
    if (clear && p.mask.empty()) {
      throw SourceError(file.string(), 0, p.name + " has transparent cells but no mask");
    }
    if (!p.mirror.empty() && !p.mask.empty() && p.mirrorMask.empty()) {
      throw SourceError(file.string(), 0, p.name + " is mirrored: name the mirror's mask too");
    }
  }
  return pictures;
}

namespace {
// Looks up the cell behind each pixel, and the functor turns it into a pixel value. At scale 2 on
// a grid 8 cells wide, pixel 5 shows cell 2, or cell 5 when mirrored. Picture and mask share this
// code, so they line up exactly.
template <typename Colour>
Image Render(const PictureOutput& picture, bool mirrored, Colour colour) {
  Image image(picture.width, picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      int gx = x / picture.scale;
      if (mirrored) gx = picture.grid.width - 1 - gx;
      image.At(x, y) = colour(picture.grid.At(gx, y / picture.scale));
    }
  }
  return image;
}
}  // namespace

// Transparent cells become 0, the same value as pure black, which is why DrawPictures refuses
// black cells in masked pictures.
Image RenderPicture(const PictureOutput& picture, bool mirrored) {
  return Render(picture, mirrored, [](long cell) {
    return cell == kClear ? 0u : static_cast<std::uint32_t>(cell);
  });
}

Image RenderMask(const PictureOutput& picture, bool mirrored) {
  return Render(picture, mirrored, [](long cell) { return cell == kClear ? 0xFFFFFFu : 0u; });
}

std::vector<std::string> WritePictures(const std::filesystem::path& file,
                                       const std::filesystem::path& paletteFile,
                                       const std::filesystem::path& fontFile,
                                       const std::filesystem::path& outDir) {
  const Palette palette = LoadPalette(paletteFile);
  const Font font = LoadFont(fontFile);
  std::vector<std::string> written;
  // The whole source is drawn and checked before the first save, so an error in it leaves no
  // images written by this call.
  for (const PictureOutput& p : DrawPictures(file, palette, font)) {
    auto save = [&](const std::string& name, const Image& image) {
      SaveBmp(outDir / (name + ".bmp"), image);
      written.push_back(name + ".bmp");
    };
    save(p.name, RenderPicture(p, false));
    // A picture that only borrows a mask has an empty name here and writes none; the mask's owner
    // saves it.
    if (!p.mask.empty()) save(p.mask, RenderMask(p, false));
    if (!p.mirror.empty()) {
      save(p.mirror, RenderPicture(p, true));
      if (!p.mirrorMask.empty()) save(p.mirrorMask, RenderMask(p, true));
    }
  }
  return written;
}

}  // namespace assetgen
