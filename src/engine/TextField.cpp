/*
 * Edits a UTF-8 string by whole characters and mirrors it into the Text on the same element.
 * Typing and Backspace change the value, refresh the label and then tell the changed listeners,
 * while SetValue refreshes the label without telling them. Submit only reports the value.
 */
#include "engine/TextField.h"

#include "engine/Scene.h"
#include "engine/Text.h"

namespace engine {
namespace {

// Bytes of the form 10xxxxxx follow a lead byte; counting the others counts the characters.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (char c : s) {
        n += IsContinuation(c) ? 0 : 1;
    }
    return n;
}

} // namespace

void TextField::SetValue(std::string value) {
    _value = std::move(value);
    Show();
}

void TextField::SetPlaceholder(std::string text) {
    _placeholder = std::move(text);
    Show();
}

void TextField::Show() {
    if (auto* text = GetComponent<Text>()) {
        text->SetText(_value.empty() ? _placeholder : _value);
    }
}

void TextField::Changed() {
    Show();
    // Iterates over a copy, so a listener may add another one without invalidating the loop.
    const auto listeners = _changed;
    for (const auto& l : listeners) {
        l(_value);
    }
}

void TextField::Type(const std::string& utf8) {
    bool any = false;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t next = i + 1;
        while (next < utf8.size() && IsContinuation(utf8[next])) {
            ++next;
        }
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x20 || lead == 0x7F) { // control characters are no text
            i = next;
            continue;
        }
        // Checked per character, so a long input is cut at the limit, never inside a character.
        if (MaxLength > 0 && CodePoints(_value) >= MaxLength) {
            break;
        }
        _value.append(utf8, i, next - i);
        any = true;
        i = next;
    }
    if (any) {
        Changed();
    }
}

void TextField::Backspace() {
    if (_value.empty()) {
        return;
    }
    // Steps back to the lead byte: for a two-byte character alone, end goes from 1 to 0 and both
    // bytes go.
    std::size_t end = _value.size() - 1;
    while (end > 0 && IsContinuation(_value[end])) {
        --end;
    }
    _value.erase(end);
    Changed();
}

void TextField::Submit() {
    const auto listeners = _submit;
    for (const auto& l : listeners) {
        l(_value);
    }
}

bool TextField::Focused() const {
    const Scene* scene = GetScene();
    return scene != nullptr && scene->FocusedTextField() == this;
}

} // namespace engine
