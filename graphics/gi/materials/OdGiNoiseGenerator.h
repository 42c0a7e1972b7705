// OdGiNoiseGenerator: coherent gradient noise in one, two and three dimensions over shuffled
// permutation and gradient tables of 256 entries (drawn from the per-thread C run-time
// generator), with the turbulence sum, a fractal sum clamped to [-1, 1] and fractional
// Brownian motion, from which the procedural wood and marble textures are computed. Each
// generator owns its tables; two seeded alike give the same noise.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/OdRxObject.h"

class OdGiNoiseGenerator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiNoiseGenerator);
  // Seeds the calling thread's generator and builds the tables from it at once.
  virtual void setSeed(OdUInt32 seed) = 0;
  // Each builds the tables first when they are not built (from the thread's generator as it is).
  virtual double noise1(double x) = 0;
  virtual double noise2(double x, double y) = 0;
  virtual double noise3(const OdGePoint3d& point) = 0;
  // Dimension 0: 0; 1: noise1 of x; 2: noise2 of x and y; any other: noise3.
  virtual double noise(const OdGePoint3d& point, OdInt32 dimension) = 0;
  // The sum of |noise3(f point)| / f for f = frequency, frequency / 2, ... while f >= 1.
  virtual double turbulence(const OdGePoint3d& point, double frequency) = 0;
  // As turbulence with the signed noise, the sum clamped to [-1, 1].
  virtual double fractalSum(const OdGePoint3d& point, double frequency) = 0;
  // Octaves of noise3 at point times powers of the lacunarity, weighted (lacunarity^i)^-H, the
  // fraction of the octaves taking part of one more; at most 9 whole octaves are summed.
  virtual double fBm(const OdGePoint3d& point, double H, double lacunarity, double octaves) = 0;
};
typedef OdSmartPtr<OdGiNoiseGenerator> OdGiNoiseGeneratorPtr;

// A generator made through its class and seeded. OdError 254 when the class is not registered.
OdGiNoiseGeneratorPtr odGiCreateNoiseGenerator(OdUInt32 seed);
// a^(ln b / ln 0.5).
double odGiNoiseBias(double a, double b);
// Perlin's gain: 0 below 0.001, 1 above 0.999, else the two halves of the bias curve.
double odGiNoiseGain(double a, double b);
