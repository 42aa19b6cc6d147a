#include "calc/Form1.h"

namespace calc {

void Form1::m_clicked(int n) {
    if (n < 1 || n > 12) {
        return;
    }
    recall.end(); // what "=" gives changes, as with an edit of the line
    exactness = static_cast<std::int16_t>(n);
    for (std::size_t k = 1; k < m.size(); ++k) {
        m[k].checked = static_cast<int>(k) == n;
    }
    if (n == 12) {
        // Twelve places need a wider window; each choice toggles its height.
        Width = 4935;
        ScaleHeight = ScaleHeight == 8145 ? 3822 : 8145;
    }
}

} // namespace calc
