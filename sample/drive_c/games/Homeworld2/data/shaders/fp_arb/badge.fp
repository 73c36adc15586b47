!!ARBfp1.0
# badge fragment program of the normal set (sample)
END
