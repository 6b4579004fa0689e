#include "app/program_or_exit.h"
#include "gl/shader_program.h"
#include "platform/console.h"

#include <cstdlib>
#include <iostream>

std::unique_ptr<ShaderProgram> buildProgramOrExit(const std::string& vertexPath, const std::string& fragmentPath) {
    ShaderFailure failure;
    std::unique_ptr<ShaderProgram> program = ShaderProgram::build(vertexPath, fragmentPath, failure);
    if (program)
        return program;
    std::cout << failure.message << std::endl;
    if (failure.hasInfoLog)
        std::cout << failure.infoLog << std::endl;
    if (!failure.fileProblem.empty())
        std::cerr << failure.fileProblem << std::endl;
    pauseConsole();
    std::exit(-1);
}
