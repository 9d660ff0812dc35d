/*
 * Attaches one swallowing key listener to a dialog; Back acts on release, Enter on press.
 */
#include "home/ModalBackKey.h"

#include "engine/KeyListener.h"
#include "engine/Node.h"

void ModalBackKey::closeWith(Node& dialog, std::function<void()> onBack, std::function<void()> onEnter) {
    RefPtr<KeyListener> keys = KeyListener::create();
    keys->setSwallowKeys(true);
    keys->onKeyReleased = [onBack = std::move(onBack)](KeyCode key) {
        // The callback is tested first because calling an empty std::function throws.
        if (key == KeyCode::Back && onBack) onBack();
    };
    keys->onKeyPressed = [onEnter = std::move(onEnter)](KeyCode key) {
        if (key == KeyCode::Enter && onEnter) onEnter();
    };
    dialog.addKeyListener(keys);
}
