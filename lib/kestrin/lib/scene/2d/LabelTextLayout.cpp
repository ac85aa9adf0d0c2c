#include <algorithm>
#include <vector>

#include "2d/Label.h"
#include "base/Director.h"
#include "base/Logging.h"
#include "platform/UnicodeUtils.h"

namespace sg {

bool LabelTextLayout::placeLetters(Label* label) {
    label->placedLetterCount = 0;
    const std::u16string& text = label->currentText;
    if (text.empty() || !label->fontAtlas) return false;
    FontAtlas* atlas = label->fontAtlas;
    const float scale = Director::getInstance()->getContentScale();
    const float lineHeight = label->lineHeight;
    float totalHeight = lineHeight * static_cast<float>(label->lineCount);
    const float unclamped = totalHeight;
    float penY = totalHeight;
    float boxPixels = 0.0f;
    if (label->boxHeight > 0.0f) {
        boxPixels = label->boxHeight * scale;
        if (totalHeight > boxPixels && lineHeight > 0.0f) {
            totalHeight = lineHeight * static_cast<float>(static_cast<int>(boxPixels / lineHeight));
        }
        switch (label->vAlignment) {
            case TextVAlignment::Top: penY = boxPixels; break;
            case TextVAlignment::Center: penY = (boxPixels + totalHeight) / 2.0f; break;
            case TextVAlignment::Bottom: penY = totalHeight; break;
            default: penY = unclamped; break;
        }
    }
    const bool clip = label->clipToGlyphs && label->kind == Label::Kind::TrueType;
    float penX = 0.0f;
    int longestLine = 0;
    int lineIndex = 0;
    bool lineStart = true;
    int clipTop = 0;
    int clipBottom = 0;
    int lastAdvance = -1;
    float lastWidth = 0.0f;
    LetterDefinition definition;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        int offsetX = -1, offsetY = -1, advance = -1;
        if (atlas->findLetter(c, definition)) {
            offsetX = static_cast<int>(definition.offsetX);
            offsetY = static_cast<int>(definition.offsetY);
            advance = definition.advance;
            lastWidth = definition.width * scale;
        }
        lastAdvance = advance;
        if (c == u'\n') {
            label->storeLineBreak(static_cast<int>(i));
            penX = 0.0f;
            penY -= lineHeight;
            if (penY < lineHeight) break;
            ++lineIndex;
            lineStart = true;
            continue;
        }
        if (clip && definition.height > 0.0f) {
            if (lineStart) {
                clipBottom = definition.clipBottom;
                if (lineIndex == 0) clipTop = offsetY;
                lineStart = false;
            } else {
                clipBottom = std::min(clipBottom, definition.clipBottom);
                if (lineIndex == 0) clipTop = std::min(clipTop, offsetY);
            }
        }
        const int kerning = label->kerningTable ? label->kerningTable[i] : 0;
        const Vec2 position((penX + offsetX + kerning) / scale, (penY - offsetY) / scale);
        if (!label->storeLetter(position, definition, static_cast<int>(i))) {
            writeLog("WARNING: can't find letter definition in font file for letter: %c", static_cast<int>(c));
            continue;
        }
        penX += static_cast<float>(advance + kerning);
        longestLine = std::max(longestLine, static_cast<int>(penX));
        penX += label->additionalKerning;
    }
    float width = static_cast<float>(longestLine);
    if (static_cast<float>(lastAdvance) < lastWidth) width = static_cast<float>(longestLine - lastAdvance) + lastWidth;
    float height = label->boxHeight > 0.0f ? boxPixels : totalHeight;
    if (clip) {
        height -= scale * static_cast<float>(static_cast<int>((clipTop + clipBottom) / scale));
        for (int i = 0; i < label->placedLetterCount; ++i) {
            label->placedLetters[static_cast<size_t>(i)].position.y -= clipBottom / scale;
        }
    }
    label->Node::setContentSize(Size(width / scale, height / scale));
    return true;
}

bool LabelTextLayout::wrapText(Label* label) {
    const int limit = label->placedLetterCount;
    std::vector<char16_t> output;
    std::vector<char16_t> word;
    output.reserve(static_cast<size_t>(limit) + 25);
    word.reserve(static_cast<size_t>(limit) + 25);
    bool wordStartSet = false, lineStartSet = false;
    float wordStart = 0.0f, lineStart = 0.0f;
    const float scale = label->getHorizontalScale();
    const float widthLimit = label->wrapWidth;
    const std::u16string& text = label->currentText;
    int k = 0;
    while (k < limit) {
        bool ended = false;
        while (!label->placedLetters[static_cast<size_t>(k)].definition.valid) {
            if (text[static_cast<size_t>(k)] == u'\n') {
                StringUtils::trimUtf16Vector(word);
                word.push_back(u'\n');
                output.insert(output.end(), word.begin(), word.end());
                word.clear();
                wordStartSet = lineStartSet = false;
            }
            if (++k >= limit) {
                ended = true;
                break;
            }
        }
        if (ended) break;
        const char16_t c = text[static_cast<size_t>(k)];
        const Label::PlacedLetter& letter = label->placedLetters[static_cast<size_t>(k)];
        if (!wordStartSet) {
            wordStart = letter.position.x * scale;
            wordStartSet = true;
        }
        if (!lineStartSet) {
            lineStart = wordStart;
            lineStartSet = true;
        }
        const bool space = StringUtils::isUnicodeSpace(c);
        if (space || (!word.empty() && StringUtils::isCJKUnicode(word.back()) && !StringUtils::isCJKUnicode(c))) {
            if (space) word.push_back(c);
            output.insert(output.end(), word.begin(), word.end());
            word.clear();
            if (!space) word.push_back(c);
            wordStartSet = false;
            ++k;
            continue;
        }
        if ((letter.position.x + letter.size.width) * scale - lineStart > widthLimit) {
            if (StringUtils::isCJKUnicode(c) || label->breakAnywhere) {
                StringUtils::trimUtf16Vector(word);
                bool consumed = false;
                if (word.empty()) {
                    word.push_back(c);
                    consumed = true;
                }
                word.push_back(u'\n');
                output.insert(output.end(), word.begin(), word.end());
                word.clear();
                wordStartSet = lineStartSet = false;
                if (!consumed) {
                    // The letter starts the next line: measure it from there.
                    lineStart = letter.position.x * scale;
                    wordStart = lineStart;
                    wordStartSet = lineStartSet = true;
                    word.push_back(c);
                }
                ++k;
                continue;
            }
            word.push_back(c);
            if (std::all_of(output.begin(), output.end(), [](char16_t u) { return u == u' '; })) {
                output.clear();
            } else {
                StringUtils::trimUtf16Vector(output);
            }
            if (!output.empty()) output.push_back(u'\n');
            lineStart = wordStart;  // the word starts the next line
            ++k;
            continue;
        }
        word.push_back(c);
        ++k;
    }
    output.insert(output.end(), word.begin(), word.end());
    label->currentText.assign(output.begin(), output.end());
    label->countLines();
    label->computeKerning();
    return true;
}

void LabelTextLayout::alignLines(Label* label) {
    Size content = label->Node::getContentSize();
    if (label->boxWidth > content.width) {
        content.width = label->boxWidth;
        label->Node::setContentSize(content);
    }
    const std::u16string& text = label->currentText;
    int firstIndex = 0;
    int lineNumber = 0;
    int lineLength = 0;
    const int count = label->placedLetterCount;
    for (int i = 0; i <= count; ++i) {
        const char16_t c = i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : u'\0';
        if (c != u'\n' && c != u'\0' && i < count) {
            ++lineLength;
            continue;
        }
        if (lineLength > 0) {
            const int last = firstIndex + lineLength - 1 + lineNumber;
            if (last >= 0 && last < static_cast<int>(label->placedLetters.size())) {
                const Label::PlacedLetter& letter = label->placedLetters[static_cast<size_t>(last)];
                float shift = 0.0f;
                const float right = letter.position.x + letter.size.width;
                if (letter.definition.valid) {
                    if (label->hAlignment == TextHAlignment::Right) shift = content.width - right;
                    if (label->hAlignment == TextHAlignment::Center) shift = content.width / 2.0f - right / 2.0f;
                }
                // A line whose last letter has no definition is left where it is.
                if (shift != 0.0f) {
                    for (int j = 0; j < lineLength; ++j) {
                        const int index = firstIndex + j + lineNumber;
                        if (index < static_cast<int>(label->placedLetters.size())) {
                            label->placedLetters[static_cast<size_t>(index)].position.x += shift;
                        }
                    }
                }
            }
            firstIndex += lineLength;
        }
        ++lineNumber;
        lineLength = 0;
    }
}

}  // namespace sg
