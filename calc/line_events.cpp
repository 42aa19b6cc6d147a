// What lasts until the next key or the next edit of the line: the recall
// walk and the reason of a failed "=".
#include "calc/Form1.h"

namespace calc {

void Form1::pressKey(const std::function<void()>& key) {
    syntaxError.clear();
    syntaxErrorAt = 0;
    act(key);
}

void Form1::lineChanged() {
    recall.end();
    syntaxError.clear();
    syntaxErrorAt = 0;
}

} // namespace calc
