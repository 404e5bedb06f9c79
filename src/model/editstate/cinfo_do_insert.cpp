#include "model/editstate/cinfo_do_insert.h"

#include "model/tree/ceq_free.h"

cinfo_do_delete_accent::~cinfo_do_delete_accent() { ceq_free_accent_chain(first_attached); }

