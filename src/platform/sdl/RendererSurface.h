#pragma once
// The window's drawing through SDL's renderer at a whole factor: rectangles and
// the play field become square blocks of output pixels (nearest), while text is
// rendered with the font at the factor's size, so that it stays crisp. Text and
// the play field are kept in textures: a text's texture is made once, the play
// field's is updated only when its picture changed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class RendererSurface : public Surface {
 public:
  // Text comes from `fontFile` (the layout's font), at the factor's size.
  RendererSurface(SDL_Renderer* renderer, std::optional<std::filesystem::path> fontFile);
  ~RendererSurface() override;
  RendererSurface(const RendererSurface&) = delete;
  RendererSurface& operator=(const RendererSurface&) = delete;

  // The next drawing puts the logical width x height picture at (x, y) of the
  // renderer's target, `factor` output pixels to a logical pixel.
  // With `part`, only what lies inside that logical rectangle is drawn.
  void Place(int x, int y, int factor, int width, int height,
             std::optional<Rect> part = std::nullopt);

  void Fill(const Rect& rect, std::uint32_t rgb) override;
  void Text(int x, int y, const std::string& utf8, std::uint32_t rgb, const Rect& clip) override;
  void Picture(const PictureArea& area) override;
  void Image(int x, int y, const Bitmap& picture) override;
  void Overlay(const PictureArea& area, const platform::Overlay& overlay) override;

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  // The rectangle in output pixels, cut to the picture.
  Rect ToOutput(const Rect& rect) const;
  const TextTexture& TextureFor(const std::string& utf8);
  void ForgetTexts();

  SDL_Renderer* renderer_;
  std::optional<std::filesystem::path> fontFile_;
  int x_ = 0;
  int y_ = 0;
  int factor_ = 0;
  Rect bounds_;
  std::unique_ptr<TextRenderer> font_;  // at factor_ times the layout's size
  std::unordered_map<std::string, TextTexture> texts_;
  SDL_Texture* field_ = nullptr;
  int fieldWidth_ = 0;
  int fieldHeight_ = 0;
  const PictureArea* fieldArea_ = nullptr;
  std::uint64_t fieldVersion_ = 0;
};

}  // namespace platform::sdl
