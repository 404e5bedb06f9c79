#pragma once

// Whether a clip or user item may be deleted: with the "Check" preference on the user is asked,
// with it off the item goes at once; any other stored value keeps every item.
bool confirm_item_delete();
