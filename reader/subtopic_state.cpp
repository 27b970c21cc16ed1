#include "reader/subtopic_list.h"

// Both live until the process is gone, like the reader's own state.
std::vector<SubtopicEntry>& subtopic_list = *new std::vector<SubtopicEntry>();
SubtopicBoxes& subtopic_boxes = *new SubtopicBoxes();
