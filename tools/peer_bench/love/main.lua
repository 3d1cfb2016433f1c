-- The sprite workload: N sprites, each moving, growing, turning and fading out over a second and back
-- over the next, for ever; drawn into a 768 x 1024 canvas that is read back (one pixel) to wait for
-- the rasteriser. Prints the update's cost per sprite and the whole frame's.
local N = tonumber(os.getenv("PEER_SPRITES") or "1000")
local FRAMES = tonumber(os.getenv("PEER_FRAMES") or "120")
local WARM = 30

function love.run()
    local data = love.image.newImageData(32, 32)
    data:mapPixel(function(x, y)
        local dx, dy = (x + 0.5) / 32 - 0.5, (y + 0.5) / 32 - 0.5
        local a = (dx * dx + dy * dy < 0.25) and 1 or 0
        return (120 + 4 * x) / 255, (240 - 4 * y) / 255, 90 / 255, a
    end)
    local image = love.graphics.newImage(data)
    local canvas = love.graphics.newCanvas(768, 1024)
    local rng = love.math.newRandomGenerator(11)
    local s = {}
    for i = 1, N do
        s[i] = {x0 = rng:random() * 768, y0 = rng:random() * 1024, dx = rng:random() * 120 - 60,
                dy = rng:random() * 120 - 60, r = math.rad(rng:random() * 360 - 180), t = 0,
                x = 0, y = 0, scale = 1, rot = 0, alpha = 1}
    end
    local function update(dt)
        for i = 1, N do
            local p = s[i]
            p.t = (p.t + dt) % 2
            local f = p.t < 1 and p.t or 2 - p.t
            p.x = p.x0 + p.dx * f
            p.y = p.y0 + p.dy * f
            p.scale = 1 + 0.5 * f
            p.rot = p.r * f
            p.alpha = (255 - 159 * f) / 255
        end
    end
    local function draw()
        love.graphics.setCanvas(canvas)
        love.graphics.clear(0, 0, 0, 1)
        for i = 1, N do
            local p = s[i]
            love.graphics.setColor(1, 1, 1, p.alpha)
            love.graphics.draw(image, p.x, p.y, p.rot, p.scale, p.scale, 16, 16)
        end
        love.graphics.setCanvas()
        canvas:newImageData(1, 1, 0, 0, 1, 1)  -- waits for the pixels
    end
    local clock = love.timer.getTime
    local updateTime, frameTime = 0, 0
    for frame = 1, WARM + FRAMES do
        love.event.pump()
        local t0 = clock()
        update(1 / 60)
        local t1 = clock()
        draw()
        local t2 = clock()
        if frame > WARM then
            updateTime = updateTime + (t1 - t0)
            frameTime = frameTime + (t2 - t0)
        end
    end
    print(string.format("love sprites=%d update_ns_per_sprite=%.1f frame_ms=%.3f", N,
                        updateTime / FRAMES / N * 1e9, frameTime / FRAMES * 1e3))
    return function() return 0 end
end
