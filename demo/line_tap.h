#pragma once
// The game's console lines, seen one by one as they are printed.
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

// Splits what is written to a stream into lines and hands each to a callback, while still
// passing everything on to where the stream wrote before.
class LineTap : public std::streambuf {
  public:
    LineTap(std::ostream& stream, std::function<void(const std::string&)> onLine);
    ~LineTap() override;

  protected:
    int overflow(int c) override;
    int sync() override;

  private:
    std::ostream& stream;
    std::streambuf* original;
    std::function<void(const std::string&)> onLine;
    std::string pending;
};
