/*
 * Reads the preference afresh at each call, taking 1 when none is stored, so a new installation
 * asks before it deletes.
 */
#include "app/clips/confirm_delete.h"

#include "platform/app_settings.h"
#include "platform/prompt.h"
#include "platform/services.h"

bool confirm_item_delete() {
  const platform::services& services = platform::current_services();
  const int check = services.app_profile.get_int(platform::settings_section, "Check", 1);
  if (check == 0) return true;
  // A stored 2, for example, refuses without asking.
  if (check != 1) return false;
  return services.prompter.show("Do you really want to delete this item?", platform::message_buttons::yes_no,
                                platform::message_icon::question) == platform::message_answer::yes;
}
