#pragma once

// The state of one cloud job.
enum class eCloudJobStatus { None = 0, Working = 1, Succeeded = 2, Failed = 3 };
