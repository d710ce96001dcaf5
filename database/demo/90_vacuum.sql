-- Fresh statistics and visibility maps, so the per-material index scans stay index-only.
VACUUM (ANALYZE);
