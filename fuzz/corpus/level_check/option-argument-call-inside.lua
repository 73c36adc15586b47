setGlareIntensity(f(x.y, 2))
setGlareIntensity(g(x.y, 2), 3)
