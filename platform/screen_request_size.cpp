/*
 * Negotiates a size with the backend and reallocates the cells when the result is new.
 */
#include "platform/screen_state.h"

#include <algorithm>

bool screen_request_size(uint16_t cols, uint16_t rows)
{
    ScreenLock lock;
    ScreenState& st = screen_state();
    cols = std::max<uint16_t>(cols, 80);
    rows = std::max<uint16_t>(rows, 25);
    if (st.backend)
        st.backend->request_size(cols, rows);
    // The backend may answer with less than the minimum: 60 by 20 becomes 80 by 25 again.
    cols = std::max<uint16_t>(cols, 80);
    rows = std::max<uint16_t>(rows, 25);
    // An unchanged size returns before resize, which would blank the cells.
    if (cols == st.cols && rows == st.rows)
        return false;
    st.resize(cols, rows);
    if (st.backend) {
        st.backend->invalidate();
        st.touched();
    }
    return true;
}
