// What drawing UI text costs: finding the faces, the first texts of a
// language (its faces opened on demand), and drawing once warm. Beside them
// the single-font path the game had before, for the start-up it adds.

#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desktop/font_locator.h"
#include "platform/sdl/text_rasterizer.h"
#include "platform/services/language_file.h"

namespace vt {
namespace {

constexpr int kSize = 40;
constexpr int kWrap = 700;

std::vector<std::string> textsOf(const std::string& code) {
  std::vector<std::string> out;
  for (const auto& [key, text] : readLanguageFile(std::filesystem::path(VT_CONTENT_DIR) / "lang" / (code + ".toml")))
    out.push_back(text);
  return out;
}

void BM_LocateFonts(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(locateFonts());
}
BENCHMARK(BM_LocateFonts)->Unit(benchmark::kMillisecond);

// A fresh rasterizer drawing every text of one language: what a launch in
// that language pays before its first frame shows all its words.
void BM_FirstTextsOfALanguage(benchmark::State& state, const std::string& code) {
  const std::vector<std::string> texts = textsOf(code);
  for (auto _ : state) {
    TextRasterizer rasterizer(locateFonts());
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(rasterizer.render(text, kSize, kWrap, TextWrapAlign::Centre));
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}

// The same English texts through one font file, as before the chain.
void BM_FirstTextsOneFont(benchmark::State& state) {
  const std::vector<std::string> texts = textsOf("en");
  const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  for (auto _ : state) {
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(file.c_str(), kSize);
    for (const std::string& text : texts) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, kWrap))
        SDL_FreeSurface(s);
    }
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
}
BENCHMARK(BM_FirstTextsOneFont)->Unit(benchmark::kMillisecond);

// Drawing a language's texts again with its faces open: a text's cost when
// it changes (a counter, a new label) once the game runs.
void BM_WarmTextsOfALanguage(benchmark::State& state, const std::string& code) {
  const std::vector<std::string> texts = textsOf(code);
  TextRasterizer rasterizer(locateFonts());
  for (const std::string& text : texts) rasterizer.render(text, kSize, kWrap, TextWrapAlign::Centre);
  for (auto _ : state) {
    for (const std::string& text : texts)
      benchmark::DoNotOptimize(rasterizer.render(text, kSize, kWrap, TextWrapAlign::Centre));
  }
  state.counters["texts"] = static_cast<double>(texts.size());
}

// The worst a label's fitting meets: texts as long as a translation may be
// (kMaxTranslationBytes), in the shapes that cost the wrapping most, fitted
// into a menu label's box from its full size down to its smallest.
void BM_FitLongestText(benchmark::State& state, const std::string& text) {
  TextRasterizer rasterizer(locateFonts());
  rasterizer.render(text, kSize, kWrap, TextWrapAlign::Centre);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rasterizer.renderFitted(text, kSize, kWrap, 3 * kSize, TextWrapAlign::Centre));
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

std::string repeatedTo(std::string_view unit, std::size_t bytes) {
  std::string out;
  while (out.size() + unit.size() <= bytes) out += unit;
  return out;
}

const bool kRegistered = [] {
  const std::pair<const char*, std::string> longest[] = {
      {"one_word", repeatedTo("m", kMaxTranslationBytes)}, {"short_words", repeatedTo("mm ", kMaxTranslationBytes)},
      {"spaces", repeatedTo(" ", kMaxTranslationBytes)},   {"line_breaks", repeatedTo("m\n", kMaxTranslationBytes)},
      {"han", repeatedTo("漢", kMaxTranslationBytes)},     {"thai", repeatedTo("สวัสดี", kMaxTranslationBytes)},
  };
  for (const auto& [shape, text] : longest) {
    benchmark::RegisterBenchmark((std::string("BM_FitLongestText/") + shape).c_str(), BM_FitLongestText, text)
        ->Unit(benchmark::kMillisecond);
  }
  for (const char* code : {"en", "ru", "ja-JP", "zh-CN", "ko", "th-TH", "hi-IN", "vi"}) {
    benchmark::RegisterBenchmark((std::string("BM_FirstTextsOfALanguage/") + code).c_str(), BM_FirstTextsOfALanguage,
                                 std::string(code))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_WarmTextsOfALanguage/") + code).c_str(), BM_WarmTextsOfALanguage,
                                 std::string(code))
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace vt

BENCHMARK_MAIN();
