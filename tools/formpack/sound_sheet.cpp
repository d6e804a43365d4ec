// The sound sheet: waveforms and spectrograms of the synthesised sounds.
#include "tools/formpack/sound_sheet.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>

#include "tools/formpack/pixel_font.h"
#include "tools/formpack/sound_synth.h"

namespace {

// Draws a grid of cells, each with a label, a waveform strip and a spectrogram. SoundSheet_Make
// sizes and clears the image, then DrawCell paints each sound into its place through Fill, with
// Heat giving the spectrogram's colours. The heights DrawCell steps down by must add up to the
// cell height worked out in SoundSheet_Make, or the rows of cells would overlap.
constexpr int kLabel = 2;
constexpr int kWidth = 320, kWave = 40, kSpectrum = 64, kColumns = 3, kMargin = 10;
constexpr int kFrame = 512;

// Dark blue through red and yellow to white as the level rises from 0 to 1.
uint32_t Heat(double level) {
    // Levels far under the loudest arrive here negative and end at the darkest colour. The three
    // ramps share their end colours, so there is no seam: 0.5 lies 0.515 into the middle one and
    // gives red 186, green 76, blue 68.
    level = std::clamp(level, 0.0, 1.0);
    const auto mix = [](double a, double b, double f) { return a + (b - a) * f; };
    double r, g, b;
    if (level < 0.33) {
        const double f = level / 0.33;
        r = mix(8, 120, f), g = mix(8, 10, f), b = mix(24, 120, f);
    } else if (level < 0.66) {
        const double f = (level - 0.33) / 0.33;
        r = mix(120, 250, f), g = mix(10, 140, f), b = mix(120, 20, f);
    } else {
        const double f = (level - 0.66) / 0.34;
        r = 250, g = mix(140, 255, f), b = mix(20, 240, f);
    }
    return 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// Clips to the image, so whatever hangs over an edge is dropped rather than written outside the
// pixels.
void Fill(SPackImage& image, int x, int y, int w, int h, uint32_t colour) {
    for (int j = std::max(0, y); j < std::min(image.height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(image.width, x + w); ++i)
            image.pixels[size_t(j) * size_t(image.width) + size_t(i)] = colour;
}

void DrawCell(SPackImage& sheet, int x, int y, const SSheetSound& s, int rate) {
    char label[96];
    std::snprintf(label, sizeof label, "%s %.2fs", s.name.c_str(), double(s.samples.size()) / rate);
    PixelFont_DrawText(sheet, x, y, label, kLabel, 0xffe8e8e8u);
    y += PixelFont_TextHeight(kLabel) + 3;
    const size_t n = s.samples.size();
    // Waveform: each column's lowest and highest sample, full scale filling the strip.
    Fill(sheet, x, y, kWidth, kWave, 0xff101820u);
    Fill(sheet, x, y + kWave / 2, kWidth, 1, 0xff304050u);
    for (int c = 0; c < kWidth && n > 0; ++c) {
        // A sound with fewer samples than columns still gets one for each column: with n = 100,
        // column 10 shows sample 3 alone.
        const size_t from = n * size_t(c) / kWidth,
                     to = std::max(from + 1, n * size_t(c + 1) / kWidth);
        int lo = 32767, hi = -32768;
        for (size_t k = from; k < std::min(to, n); ++k)
            lo = std::min<int>(lo, s.samples[k]), hi = std::max<int>(hi, s.samples[k]);
        // The factor kWave / 2 - 1 keeps the trace inside the strip's rows 0 to 39: 32767 lands on
        // row 1 and -32768 on row 39.
        const int top = y + kWave / 2 - hi * (kWave / 2 - 1) / 32767;
        const int bottom = y + kWave / 2 - lo * (kWave / 2 - 1) / 32767;
        Fill(sheet, x + c, top, 1, bottom - top + 1, 0xff60e080u);
    }
    y += kWave + 2;
    // Spectrogram: a Hann-windowed transform centred on each column, levels over 70 dB.
    std::vector<std::vector<double>> columns(kWidth, std::vector<double>(kSpectrum, 0));
    // Starts above zero so the division further down works for silence, which comes out at -120
    // dB.
    double loudest = 1e-12;
    std::vector<std::complex<double>> bins(kFrame);
    for (int c = 0; c < kWidth && n > 0; ++c) {
        const long centre = long(n * size_t(c) / kWidth);
        for (int k = 0; k < kFrame; ++k) {
            const long at = centre - kFrame / 2 + k;
            const double v = at >= 0 && at < long(n) ? s.samples[size_t(at)] / 32768.0 : 0;
            bins[size_t(k)] = v * (0.5 - 0.5 * std::cos(2 * 3.14159265358979 * k / (kFrame - 1)));
        }
        Synth_Fft(bins);
        for (int row = 0; row < kSpectrum; ++row) {
            const double low = 40 * std::pow(rate / 2 / 40.0, double(row) / kSpectrum);
            const double high = 40 * std::pow(rate / 2 / 40.0, double(row + 1) / kSpectrum);
            // Low rows are narrower than a bin, so neighbours can repeat one: at 22050 Hz rows 1
            // and 2 both show bin 1. High rows span several and take the strongest, not the sum,
            // so width adds no brightness.
            const int first = int(low * kFrame / rate);
            const int last = std::max(first, int(high * kFrame / rate));
            double power = 0;
            for (int b = first; b <= last && b < kFrame / 2; ++b)
                power = std::max(power, std::norm(bins[size_t(b)]));
            columns[size_t(c)][size_t(row)] = power;
            loudest = std::max(loudest, power);
        }
    }
    for (int c = 0; c < kWidth; ++c)
        for (int row = 0; row < kSpectrum; ++row) {
            // Needs the loudest value of the whole sound, hence the second pass. Brightness is
            // relative to that, so it can't be compared between cells; 35 dB under it gives a
            // level of 0.5.
            const double db = 10 * std::log10(columns[size_t(c)][size_t(row)] / loudest + 1e-12);
            Fill(sheet, x + c, y + kSpectrum - 1 - row, 1, 1, Heat(1 + db / 70));
        }
}

}  // namespace

SPackImage SoundSheet_Make(const std::vector<SSheetSound>& sounds, int rate) {
    const int cellWidth = kWidth + kMargin;
    const int cellHeight = PixelFont_TextHeight(kLabel) + 3 + kWave + 2 + kSpectrum + kMargin;
    // Rounds up, so 7 sounds take 3 rows; an empty list still gives one blank row.
    const int rows = std::max<int>(1, (int(sounds.size()) + kColumns - 1) / kColumns);
    SPackImage sheet;
    sheet.width = kMargin + kColumns * cellWidth;
    sheet.height = kMargin + rows * cellHeight;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0xff202020u);
    for (size_t i = 0; i < sounds.size(); ++i)
        DrawCell(sheet, kMargin + int(i % kColumns) * cellWidth,
                 kMargin + int(i / kColumns) * cellHeight, sounds[i], rate);
    return sheet;
}
