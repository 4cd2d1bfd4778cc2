#pragma once
// The base of every page state. A page state sits on the root element of its page and knows how
// to show and hide that page; a derived state adds what its page refreshes when opened. Derived
// states call the base Open()/Close() as one of their own steps.

#include "engine/Component.h"

namespace selvanor {

class PageState : public engine::Component {
public:
    // Shows the page's root element.
    virtual void Open();
    // Hides the page's root element.
    virtual void Close();

    engine::Element& Page() const { return GetElement(); }
};

// States whose pages need nothing but showing and hiding.
class SharePageState : public PageState {
public:
    void Open() override { PageState::Open(); }
    void Close() override { PageState::Close(); }
};

class ResultSharePageState : public PageState {
public:
    void Open() override { PageState::Open(); }
    void Close() override { PageState::Close(); }
};

class ThemeChangerState : public PageState {
public:
    void Open() override { PageState::Open(); }
    void Close() override { PageState::Close(); }
};

} // namespace selvanor
