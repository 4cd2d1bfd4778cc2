#pragma once
// An editable text on an element that also carries a Text: a tap focuses it (the scene holds at
// most one focused field), typed text is appended, Backspace removes the last character, Return
// submits. The field keeps its own text and writes it into the label; an empty field shows its
// placeholder instead.

#include "engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Text;

class TextField : public Component {
public:
    using Listener = std::function<void(const std::string&)>;

    const std::string& Value() const { return _value; }
    void SetValue(std::string value);
    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string text);
    // At most this many characters (code points); 0: no limit.
    int MaxLength = 0;

    void AddChangedListener(Listener l) { _changed.push_back(std::move(l)); }
    void AddSubmitListener(Listener l) { _submit.push_back(std::move(l)); }

    // The editing steps the scene calls for the focused field.
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

    bool Focused() const;

private:
    void Show();
    void Changed();

    std::string _value;
    std::string _placeholder;
    std::vector<Listener> _changed, _submit;
};

} // namespace engine
