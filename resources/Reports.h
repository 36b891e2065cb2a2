// Ids of the report-only tables (no dialog: their member captions only).
#pragma once
