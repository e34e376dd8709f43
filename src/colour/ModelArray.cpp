// Model arrays of colours for the colour kit's distance, complement, mixing and blend operations.
// Results always come back opaque: the models carry no alpha.
#include "colour/ModelArray.h"

#include "colour/colorFormatConversion.h"
#include "colour/colorTypeConversion.h"
#include "colour/rgb2cmyk_cmyk2rgb.h"
#include "colour/rgb2ryb_ryb2rgb.h"

namespace corvalen {

std::vector<float> ModelArray::FromColor(platform::Color color, colorSpace model) {
    std::vector<float> rgb255 = colorFormatConversion::_float_to_255(colorTypeConversion::color_to_array(color));
    switch (model) {
        case colorSpace::RGB:
            return rgb255;
        case colorSpace::RYB:
            return rgb2ryb_ryb2rgb::rgb255_to_ryb255(rgb255);
        default:
            return rgb2cmyk_cmyk2rgb::rgb255_to_cmyk255(rgb255);
    }
}

platform::Color ModelArray::ToColor(const std::vector<float>& array, colorSpace model) {
    switch (model) {
        case colorSpace::RGB:
            return colorTypeConversion::array_to_color(colorFormatConversion::_255_to_float(array));
        case colorSpace::RYB:
            return colorTypeConversion::array_to_color(
                colorFormatConversion::_255_to_float(rgb2ryb_ryb2rgb::ryb255_to_rgb255(array)));
        default:
            return colorTypeConversion::array_to_color(
                colorFormatConversion::_255_to_float(rgb2cmyk_cmyk2rgb::cmyk255_to_rgb255(array)));
    }
}

}  // namespace corvalen
