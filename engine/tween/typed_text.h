#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A string cut into what typing shows one at a time: UTF-8 characters (a Chinese character is one)
// and, with rich text, whole tags (<color=#ff0000>, </color>, <b>, <i>, <size=30>...).
class TypedText {
public:
    TypedText() = default;
    TypedText(std::string_view text, bool richText);

    // Visible characters, tags not counted.
    int characters() const { return characters_; }
    // The first n characters with the tags before them; tags still open are closed.
    std::string prefix(int n) const;
    const std::string& full() const { return full_; }

private:
    struct Token {
        size_t begin, size;
        bool tag;
        bool closing;
        std::string name; // tag name
    };
    std::string full_;
    std::vector<Token> tokens_;
    int characters_ = 0;
};

} // namespace eng
