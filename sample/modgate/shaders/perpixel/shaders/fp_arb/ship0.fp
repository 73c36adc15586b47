!!ARBfp1.0
# per-pixel ship fragment program (sample)
END
