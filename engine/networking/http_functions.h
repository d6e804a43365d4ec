// The http_* builtins of the file group.
#pragma once

// http_get, http_get_file, http_post_string, http_request, in that order.
void HTTP_RegisterFunctions();
