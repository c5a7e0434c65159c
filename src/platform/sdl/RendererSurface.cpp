/*
 * Turns logical drawing calls into SDL render calls. Place must come first: it sets the origin,
 * the factor and the bounds that the drawing methods share, and makes the font for that factor.
 * Rectangles are cut to the bounds in logical pixels and only then scaled, so blocks stay whole.
 * Text and the play field go through textures kept between calls, while images and overlays make a
 * texture and destroy it within the call.
 */
#include "platform/sdl/RendererSurface.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform::sdl {

namespace {

SDL_Rect ToSdl(const Rect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }

void SetColor(SDL_Renderer* renderer, std::uint32_t rgb) {
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                         static_cast<Uint8>(rgb), 255);
}

}  // namespace

RendererSurface::RendererSurface(SDL_Renderer* renderer,
                                 std::optional<std::filesystem::path> fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {}

// The renderer must still exist here, because SDL destroys a renderer's textures along with it.
RendererSurface::~RendererSurface() {
  ForgetTexts();
  if (field_ != nullptr) SDL_DestroyTexture(field_);
}

void RendererSurface::ForgetTexts() {
  for (auto& [text, made] : texts_) SDL_DestroyTexture(made.texture);
  texts_.clear();
}

// The kept texts were rendered at the old factor's size, so a new factor drops them and makes a
// new font; a mere move or another part keeps both. As factor_ starts at 0, the first real factor
// always makes the font.
void RendererSurface::Place(int x, int y, int factor, int width, int height,
                            std::optional<Rect> part) {
  x_ = x;
  y_ = y;
  bounds_ = Rect{0, 0, width, height};
  if (part) bounds_ = bounds_.Intersect(*part);
  if (factor == factor_) return;
  factor_ = factor;
  ForgetTexts();
  font_ = std::make_unique<TextRenderer>(fontFile_, kFontPixels * factor);
}

// With the origin at x 10 and factor 3, a rectangle at x 5 of width 4 lands at output x 25 with
// width 12. One wholly outside the bounds must come out without area, which the callers test for.
Rect RendererSurface::ToOutput(const Rect& rect) const {
  const Rect r = rect.Intersect(bounds_);
  return Rect{x_ + r.x * factor_, y_ + r.y * factor_, r.w * factor_, r.h * factor_};
}

void RendererSurface::Fill(const Rect& rect, std::uint32_t rgb) {
  const SDL_Rect r = ToSdl(ToOutput(rect));
  if (r.w <= 0 || r.h <= 0) return;
  SetColor(renderer_, rgb);
  SDL_RenderFillRect(renderer_, &r);
}

// The reference holds until the next ForgetTexts, which a later call may trigger when the cache is
// full. The whole cache is then dropped, not just its oldest entry. A text that gave no texture is
// kept too, with a null texture, so it is not rendered again at every drawing.
const RendererSurface::TextTexture& RendererSurface::TextureFor(const std::string& utf8) {
  if (auto it = texts_.find(utf8); it != texts_.end()) return it->second;
  if (texts_.size() >= kTextCacheLimit) ForgetTexts();
  TextTexture made;
  const AlphaMask mask = font_->RenderMask(utf8);
  if (mask.width > 0 && mask.height > 0) {
    made.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, mask.width, mask.height);
  }
  if (made.texture != nullptr) {
    // White, covered as the font covers it; the colour comes at drawing.
    std::vector<std::uint32_t> pixels(mask.alpha.size());
    // The coverage becomes the alpha byte: 128 gives 0x80FFFFFF.
    std::transform(mask.alpha.begin(), mask.alpha.end(), pixels.begin(), [](std::uint8_t a) {
      return (static_cast<std::uint32_t>(a) << 24) | 0xFFFFFFu;
    });
    SDL_UpdateTexture(made.texture, nullptr, pixels.data(), mask.width * 4);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    made.width = mask.width;
    made.height = mask.height;
  }
  return texts_.emplace(utf8, made).first->second;
}

void RendererSurface::Text(int x, int y, const std::string& utf8, std::uint32_t rgb,
                           const Rect& clip) {
  if (utf8.empty() || !font_ || !font_->Available()) return;
  const SDL_Rect area = ToSdl(ToOutput(clip));
  if (area.w <= 0 || area.h <= 0) return;
  const TextTexture& made = TextureFor(utf8);
  if (made.texture == nullptr) return;
  // The texture is white, so multiplying by the colour gives exactly that colour, and one texture
  // serves a text in every colour. It is set at each drawing, since the last one may have used
  // another.
  SDL_SetTextureColorMod(made.texture, static_cast<Uint8>(rgb >> 16),
                         static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
  // The size is not multiplied, as the font already rendered the text at the factor's size; only
  // the position is scaled.
  const SDL_Rect to{x_ + x * factor_, y_ + y * factor_, made.width, made.height};
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_RenderCopy(renderer_, made.texture, nullptr, &to);
  // The clip belongs to the renderer, so it is lifted again or it would cut the fills and pictures
  // that follow.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void RendererSurface::Picture(const PictureArea& area) {
  const int w = std::min(area.width, area.picture.Width());
  const int h = std::min(area.height, area.picture.Height());
  // The play field is cut to the picture, as everything else.
  const Rect shown = Rect{area.left, area.top, w, h}.Intersect(bounds_);
  if (shown.w <= 0 || shown.h <= 0) return;
  // The texture has the size of the whole picture, not of the part shown, so a change of bounds
  // needs no new one.
  if (field_ == nullptr || fieldWidth_ != area.picture.Width() ||
      fieldHeight_ != area.picture.Height()) {
    if (field_ != nullptr) SDL_DestroyTexture(field_);
    field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               area.picture.Width(), area.picture.Height());
    if (field_ == nullptr) return;
    SDL_SetTextureScaleMode(field_, SDL_ScaleModeNearest);
    fieldWidth_ = area.picture.Width();
    fieldHeight_ = area.picture.Height();
    // A new texture holds no picture yet; forgetting the area forces the upload below even if the
    // version is the same.
    fieldArea_ = nullptr;
  }
  // Pixels changed in place are seen only if the area's version changes with them. The upload
  // reads all rows from Row(0) on, so they must lie one after another without gaps.
  if (fieldArea_ != &area || fieldVersion_ != area.version) {
    SDL_UpdateTexture(field_, nullptr, area.picture.Row(0), area.picture.Width() * 4);
    fieldArea_ = &area;
    fieldVersion_ = area.version;
  }
  // The source starts as far into the picture as the bounds cut off: an area at left 10 shown from
  // 30 reads from column 20.
  const SDL_Rect from{shown.x - area.left, shown.y - area.top, shown.w, shown.h};
  const SDL_Rect to = ToSdl(ToOutput(shown));
  SDL_RenderCopy(renderer_, field_, &from, &to);
}

void RendererSurface::Image(int x, int y, const Bitmap& picture) {
  const Rect shown = Rect{x, y, picture.Width(), picture.Height()}.Intersect(bounds_);
  if (shown.w <= 0 || shown.h <= 0) return;
  // Few and small (a chooser's pictures), and drawn only when the window is:
  // a texture for each drawing.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STATIC, picture.Width(),
                                           picture.Height());
  if (texture == nullptr) return;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture, nullptr, picture.Row(0), picture.Width() * 4);
  const SDL_Rect from{shown.x - x, shown.y - y, shown.w, shown.h};
  const SDL_Rect to = ToSdl(ToOutput(shown));
  SDL_RenderCopy(renderer_, texture, &from, &to);
  SDL_DestroyTexture(texture);
}

void RendererSurface::Overlay(const PictureArea& area, const platform::Overlay& overlay) {
  // Only the size that picture and mask share is used, so neither is read beyond its edge.
  const int w = std::min(overlay.picture.Width(), overlay.mask.Width());
  const int h = std::min(overlay.picture.Height(), overlay.mask.Height());
  if (w <= 0 || h <= 0) return;
  const Rect at{area.left + overlay.x, area.top + overlay.y, w, h};
  // Cut to the play field's area as well as to the bounds, so an overlay partly outside the field
  // does not spill over the window around it.
  const Rect shown =
      at.Intersect(Rect{area.left, area.top, area.width, area.height}).Intersect(bounds_);
  if (shown.w <= 0 || shown.h <= 0) return;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
  if (texture == nullptr) return;
  // Opaque where the mask is black, clear elsewhere; the whole seen through.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool opaque = (overlay.mask.Pixel(x, y) & 0xFFFFFF) == 0;
      pixels[static_cast<std::size_t>(y) * w + x] =
          opaque ? 0xFF000000u | (overlay.picture.Pixel(x, y) & 0xFFFFFF) : 0;
    }
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Clamped before the cast, which would otherwise wrap 256 round to 0 and make the overlay
  // vanish. This alpha multiplies that of the pixels, so the clear ones stay clear.
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(std::clamp(overlay.alpha, 0, 255)));
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  const SDL_Rect from{shown.x - at.x, shown.y - at.y, shown.w, shown.h};
  const SDL_Rect to = ToSdl(ToOutput(shown));
  SDL_RenderCopy(renderer_, texture, &from, &to);
  SDL_DestroyTexture(texture);
}

}  // namespace platform::sdl
