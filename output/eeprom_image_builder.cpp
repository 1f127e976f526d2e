/*
 * Joins fourteen pulled setting texts and fixed filler into one image, keeps it and announces it;
 * a separate function checks an image's length and digits.
 */
#include "eeprom_image_builder.h"

#include "calc/points.h"

namespace korvix {

void EepromImageBuilder::build() {
    std::string image;
    image.reserve(48);
    for (int item = 0; item < 12; ++item) {
        image += pull<Value>(settings, item).toString();
    }
    // With two-digit texts the parts add up to 24 + 6 + 4 + 14 = 48 characters.
    image += "000000";
    image += pull<Value>(settings, 12).toString();
    image += pull<Value>(settings, 13).toString();
    image += "FFFFFFFFFFFFFF";
    m_image = std::move(image);
    fire(imageBuilt, m_image);
}

bool isCompleteEepromImage(const std::string& image) {
    if (image.size() != 48) {
        return false;
    }
    for (char c : image) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) {
            return false;
        }
    }
    return true;
}

}  // namespace korvix
