#include "ui/form.h"

#include "ui/key_codes.h"

int form_run_to_end(Window* window)
{
    return form_run_until(window, [] { return FormCheck::accept; });
}

int form_run_until(Window* window, const std::function<FormCheckResult()>& check)
{
    FormField* start = nullptr;
    for (;;) {
        const int key = form_run(window, start);
        start = nullptr;
        if (key == key_esc)
            return key_esc;
        if (key != key_f10)
            continue;
        const FormCheckResult result = check();
        switch (result.check) {
        case FormCheck::accept: return key_f10;
        case FormCheck::leave: return key_esc;
        case FormCheck::again: start = result.mend; break;
        }
    }
}
