#include "reader/search.h"

// Lives until the process is gone, like the reader's own state.
SearchCriteria& search_criteria = *new SearchCriteria();
